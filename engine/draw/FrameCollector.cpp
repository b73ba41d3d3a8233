#include "engine/draw/FrameCollector.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

glm::vec3 Rgb(const Material& material, std::string_view property, glm::vec3 fallback) {
    return material.HasColor(property) ? glm::vec3(material.GetColor(property)) : fallback;
}

// A line without a texture of its own flows with the plain one.
std::string_view LineTexture(const Material* material) {
    return material && !material->Texture().empty() ? std::string_view(material->Texture()) : "flow";
}

UiRect ToUi(const UiRectangle& rect) {
    return {rect.min.x, rect.min.y, rect.max.x - rect.min.x, rect.max.y - rect.min.y};
}

TextAlign Column(int alignment) {
    int column = alignment % 3;
    return column == 0 ? TextAlign::Start : column == 1 ? TextAlign::Center : TextAlign::End;
}

TextAlign Row(int alignment) {
    int row = alignment / 3;
    return row == 0 ? TextAlign::Start : row == 1 ? TextAlign::Center : TextAlign::End;
}

// How a control shows its state on its own image: brighter under the pointer, darker while held,
// faded when it cannot be used.
// A switch's track: twice as wide as high, centred in the control.
UiRect ToggleTrack(const UiRectangle& rect) {
    const glm::vec2 size = rect.Size();
    const float height = std::min(size.y, size.x * 0.5f);
    return {rect.min.x + (size.x - height * 2.0f) * 0.5f, rect.min.y + (size.y - height) * 0.5f,
            height * 2.0f, height};
}

glm::vec4 ControlTint(glm::vec4 color, bool interactable, bool hovered, bool pressed) {
    if (!interactable) return {glm::vec3(color) * 0.45f + glm::vec3(0.18f), color.a * 0.6f};
    if (pressed) return {glm::vec3(color) * 0.72f, color.a};
    if (hovered) return {glm::min(glm::vec3(color) * 1.15f + glm::vec3(0.06f), glm::vec3(1.0f)), color.a};
    return color;
}

} // namespace

const RenderFrame& FrameCollector::Collect(World& world) {
    if (scenesSeen_ != world.ScenesLoaded()) MakeIds(world);
    frame_.Clear();
    canvases_.clear();
    mainLightSet_ = false;
    if (Camera* camera = Camera::Main(world)) {
        ViewCamera view;
        view.position = camera->Owner().Position();
        view.view = camera->View();
        view.projection = camera->Projection(screen_);
        frame_.SetCamera(view);
        frame_.SetClearColor(glm::vec3(camera->background));
    }
    world.ForEachActiveObject([this](SceneObject& object) { CollectObject(object); });
    // By sort order, scene order kept among equals; an insertion sort over the few canvases needs
    // no temporary buffer, unlike a stable sort.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases_[j]->GetComponent<Canvas>()->sortOrder <
                                             canvases_[j - 1]->GetComponent<Canvas>()->sortOrder;
             --j)
            std::swap(canvases_[j], canvases_[j - 1]);
    for (SceneObject* canvas : canvases_)
        CollectCanvas(*canvas);
    return frame_;
}

// Every mesh and texture a new scene names is made as it loads, its inactive objects' too, so
// that the first showing of one during play (a hint's marker, a panel's picture) makes none.
void FrameCollector::MakeIds(World& world) {
    scenesSeen_ = world.ScenesLoaded();
    const auto texture = [this](const Material* material) {
        if (material) ids_.Texture(material->Texture());
    };
    world.ForEachObject([&](SceneObject& object) {
        if (const auto* filter = object.GetComponent<MeshFilter>()) ids_.Mesh(filter->mesh);
        if (const auto* renderer = object.GetComponent<MeshRenderer>()) texture(renderer->DrawnMaterial());
        if (const auto* line = object.GetComponent<LineRenderer>())
            ids_.Texture(LineTexture(line->DrawnMaterial()));
        if (const auto* sprite = object.GetComponent<SpriteRenderer>()) ids_.Texture(sprite->sprite);
        if (const auto* image = object.GetComponent<Image>()) ids_.Texture(image->sprite);
    });
}

// Each component's exact type is compared, not cast to: the six kinds drawn are final.
void FrameCollector::CollectObject(SceneObject& object) {
    static const TypeInfo* const kinds[] = {&TypeInfo::Of<MeshRenderer>(),   &TypeInfo::Of<LineRenderer>(),
                                            &TypeInfo::Of<SpriteRenderer>(), &TypeInfo::Of<ParticleSystem>(),
                                            &TypeInfo::Of<Light>(),          &TypeInfo::Of<Canvas>()};
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        // The type sits in the object itself; the component, a cache miss of its own, is read only
        // when it is one of the kinds drawn.
        const TypeInfo* type = &object.ComponentTypeAt(i);
        if (std::find(std::begin(kinds), std::end(kinds), type) == std::end(kinds)) continue;
        Component& component = object.ComponentAt(i);
        if (!component.Enabled()) continue;
        if (type == &TypeInfo::Of<MeshRenderer>()) {
            CollectMesh(object, static_cast<MeshRenderer&>(component));
        } else if (type == &TypeInfo::Of<LineRenderer>()) {
            const auto& line = static_cast<LineRenderer&>(component);
            LineItem item;
            item.from = line.GetPosition(0);
            item.to = line.GetPosition(1);
            if (item.from == item.to) continue;
            item.width = line.width;
            item.color = line.color;
            const Material* material = line.DrawnMaterial();
            item.texture = line.drawnTexture.Get(
                ids_, LineTexture(material), [this](std::string_view name) { return ids_.Texture(name); });
            if (material) item.textureOffset = material->TextureOffset();
            frame_.AddLine(item);
        } else if (type == &TypeInfo::Of<SpriteRenderer>()) {
            const auto& sprite = static_cast<SpriteRenderer&>(component);
            const TextureId texture = sprite.drawnTexture.Get(
                ids_, sprite.sprite, [this](std::string_view name) { return ids_.Texture(name); });
            frame_.AddSprite(
                SpriteItem{object.LocalToWorld(), sprite.color, texture, sprite.flipX, sprite.additive});
        } else if (type == &TypeInfo::Of<ParticleSystem>()) {
            const auto& particles = static_cast<ParticleSystem&>(component);
            for (std::size_t p = 0; p < particles.AliveCount(); ++p) {
                const auto& particle = particles.ParticleAt(p);
                ParticlePoint point{particle.position, particles.size, particle.color, particles.core};
                frame_.AddParticles(std::span<const ParticlePoint>(&point, 1));
            }
        } else if (type == &TypeInfo::Of<Light>()) {
            const auto& light = static_cast<Light&>(component);
            glm::vec3 color = glm::vec3(light.color) * light.intensity;
            if (!light.directional)
                frame_.AddPointLight(PointLight{object.Position(), light.range, color});
            else if (!mainLightSet_) {
                frame_.SetMainLight(object.Forward(), color, color * 0.12f + glm::vec3(0.05f));
                mainLightSet_ = true;
            }
        } else if (type == &TypeInfo::Of<Canvas>()) {
            canvases_.push_back(&object);
        }
    }
}

// The material's look is read by property name only when its stamp has moved, and the mesh and
// texture ids only when their names have changed.
void FrameCollector::CollectMesh(SceneObject& object, const MeshRenderer& renderer) {
    const auto* filter = object.GetComponent<MeshFilter>();
    if (!filter) return;
    MeshRenderer::Drawn& drawn = renderer.drawn;
    MeshItem item;
    item.mesh = drawn.mesh.Get(ids_, filter->mesh, [this](std::string_view name) { return ids_.Mesh(name); });
    item.model = object.LocalToWorld();
    if (const Material* material = renderer.DrawnMaterial()) {
        if (drawn.stamp != material->Stamp()) {
            SurfaceLook& look = drawn.look;
            look.baseColor = material->HasColor("_Color") ? material->GetColor("_Color") : glm::vec4(1.0f);
            look.emission = Rgb(*material, "_EmissionColor", glm::vec3(0.0f));
            look.edgeEmission = Rgb(*material, "_EdgeEmission", glm::vec3(0.0f));
            look.dissolveColor = Rgb(*material, "_DissolveColor", glm::vec3(1.0f));
            look.disintegrateAmount = material->GetFloat("_DisintegrateAmount");
            look.clipPower = material->GetFloat("_ClipPower");
            drawn.stamp = material->Stamp();
        }
        item.material = drawn.look;
        item.material.textureOffset = material->TextureOffset();
        item.material.texture = drawn.texture.Get(
            ids_, material->Texture(), [this](std::string_view name) { return ids_.Texture(name); });
    }
    frame_.AddMesh(item);
}

void FrameCollector::CollectCanvas(SceneObject& canvas) {
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i)
        CollectWidget(canvas.Child(i));
}

void FrameCollector::CollectWidget(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (const auto* transform = object.GetComponent<RectTransform>()) {
        UiRectangle rect = transform->ScreenRect(screen_);
        float scale = transform->PixelScale(screen_);
        const auto* button = object.GetComponent<Button>();
        const auto* toggle = object.GetComponent<Toggle>();
        if (const auto* image = object.GetComponent<Image>(); image && image->Enabled()) {
            glm::vec4 color = image->color;
            if (button) color = ControlTint(color, button->interactable, button->hovered, button->pressed);
            frame_.AddImage(ToUi(rect), ids_.Texture(image->sprite), color, image->cornerRadius * scale);
        }
        if (toggle && toggle->Enabled()) {
            // A switch: a rounded track, lit when on, with its knob at the end it is switched to.
            const UiRect track = ToggleTrack(rect);
            const float height = track.height;
            glm::vec4 on(0.18f, 0.74f, 0.46f, 1.0f), off(0.32f, 0.33f, 0.38f, 1.0f);
            frame_.AddRect(
                track,
                ControlTint(toggle->isOn ? on : off, toggle->interactable, toggle->hovered, toggle->pressed),
                height * 0.5f);
            float knob = height * 0.8f, inset = height * 0.1f;
            float x = toggle->isOn ? track.x + track.width - inset - knob : track.x + inset;
            frame_.AddRect(UiRect{x, track.y + inset, knob, knob}, glm::vec4(0.96f, 0.96f, 0.98f, 1.0f),
                           knob * 0.5f);
        }
        if ((button && button->focused) || (toggle && toggle->focused)) {
            // Round the control's own outline: a switch's track, else its image's corners.
            const auto* image = object.GetComponent<Image>();
            UiRect shape = toggle ? ToggleTrack(rect) : ToUi(rect);
            const float radius = toggle ? shape.height * 0.5f : image ? image->cornerRadius * scale : 0.0f;
            AddFocusRing(shape, radius, scale);
        }
        if (const auto* text = object.GetComponent<Text>(); text && text->Enabled() && !text->text.empty()) {
            glm::vec4 color = text->color;
            if (button && !button->interactable) color.a *= 0.55f;
            frame_.AddText(text->text, ToUi(rect), text->fontSize * scale, color, Column(text->alignment),
                           Row(text->alignment), text->wrap);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectWidget(object.Child(i));
}

// The keyboard's focus: a bright ring just outside the control's outline (`radius` its corners),
// over everything drawn so far.
void FrameCollector::AddFocusRing(UiRect rect, float radius, float scale) {
    const float width = std::max(3.0f, 6.0f * scale), gap = std::max(2.0f, 6.0f * scale);
    const float out = gap + width;
    frame_.AddRing(UiRect{rect.x - out, rect.y - out, rect.width + 2.0f * out, rect.height + 2.0f * out},
                   glm::vec4(1.0f, 0.86f, 0.3f, 1.0f), radius > 0.0f ? radius + out : 0.0f, width);
}

} // namespace engine
