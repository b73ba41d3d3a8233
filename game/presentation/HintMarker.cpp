#include "game/presentation/HintMarker.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/StoreKeys.h"

namespace game {

void HintMarker::OnCreate() {
    Owner().SetLocalScale({0.0f, kThickness, 0.0f});
    width = 0.0f;
    camera = engine::Camera::Main(GetWorld());
    count = Owner().FindChild(kCountName);
}

bool HintMarker::PlaceShows() const {
    bool found = false;
    GetWorld().ForEachObject([&](engine::SceneObject& object) {
        if (found || !object.ActiveInHierarchy() || !object.CompareTag(doneTag)) return;
        const glm::vec3 at = object.Position();
        // A piece carried over the place is lifted; one set down there stands at its height.
        constexpr float kOn = 0.3f;
        found = std::abs(at.x - place.x) < kOn && std::abs(at.z - place.z) < kOn &&
                object.GetName().starts_with(doneName);
    });
    return found;
}

void HintMarker::OnStep() {
    if (growing) {
        if (width < kFullWidth) {
            // The last growing frame may pass the full width; the next one sets it exactly.
            width += GetWorld().DeltaTime() * speed;
        } else {
            width = kFullWidth;
            growing = false;
            grown = true;
        }
        Owner().SetLocalScale({width, kThickness, width});
    }
    FaceCamera();
    if (!grown || done) return;
    // Until the level is ready its pieces slide in and may pass over the place.
    if (!boardReady) boardReady = GetWorld().Store().GetString(key::Ready) == stored::Yes;
    if (!boardReady) return;
    if (takenAtStart) {
        takenAtStart = PlaceShows();
        return;
    }
    if (PlaceShows()) {
        done = true;
        Dim();
    }
}

void HintMarker::FaceCamera() {
    engine::SceneObject* label = count.Get();
    const engine::Camera* view = camera.Get();
    if (!label || !view || !label->ActiveInHierarchy()) return;
    // Upright on the page is away from the camera along the board.
    const glm::vec3 forward = view->Owner().Rotation() * glm::vec3(0, 0, 1);
    const float yaw = std::atan2(forward.x, forward.z);
    label->SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

void HintMarker::Dim() {
    const auto dim = [](glm::vec4 colour) { return glm::vec4(glm::vec3(colour) * kDoneLight, colour.a); };
    const auto visit = [&](auto& self, engine::SceneObject& object) -> void {
        if (auto* mesh = object.GetComponent<engine::MeshRenderer>()) {
            engine::Material& look = mesh->GetMaterial();
            for (const char* name : {"_Color", "_EmissionColor", "_EdgeEmission"})
                if (look.HasColor(name)) look.SetColor(name, dim(look.GetColor(name)));
        }
        if (auto* sprite = object.GetComponent<engine::SpriteRenderer>()) sprite->color = dim(sprite->color);
        if (auto* line = object.GetComponent<engine::LineRenderer>()) line->color = dim(line->color);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            self(self, object.Child(i));
    };
    visit(visit, Owner());
}

} // namespace game
