#pragma once
// Components and an asset kind that the scene tests and the content fuzzer set from files: one
// field of every kind a file can set, plain and as lists, and operations for bindings to call.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/RunContext.h"

namespace scenetest {

// An asset of the "clip" kind: any name under "clips/".
struct Clip {
    std::string name;
};

} // namespace scenetest

template <> struct engine::FieldTraits<scenetest::Clip> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static constexpr std::string_view assetKind = "clip";
};

namespace scenetest {

class Receiver : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Receiver";

    std::string label;
    int pings = 0;
    int lastCount = 0;
    std::string lastText;
    engine::Handle<engine::SceneObject> lastShown;

    void Ping() { ++pings; }
    void SetCount(int count) { lastCount = count; }
    void Say(std::string text) { lastText = std::move(text); }
    void Show(engine::Handle<engine::SceneObject> object) { lastShown = object; }

    static void Describe(engine::TypeBuilder<Receiver>& type) {
        type.Field("label", &Receiver::label)
            .Operation("Ping", &Receiver::Ping)
            .Operation("SetCount", &Receiver::SetCount)
            .Operation("Say", &Receiver::Say)
            .Operation("Show", &Receiver::Show);
    }
};

class Probe : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Probe";

    // Every Probe in the process, scratch copies included, so that a test can see that a refused
    // load keeps none.
    static inline int alive = 0;
    struct Counted {
        Counted() { ++alive; }
        Counted(const Counted&) { ++alive; }
        ~Counted() { --alive; }
    } counted;

    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    engine::Handle<engine::SceneObject> target;
    engine::Handle<Receiver> receiver;
    Clip clip;
    engine::OperationBinding onClick;
    std::vector<int> counts;
    std::vector<engine::Handle<engine::SceneObject>> objects;
    std::vector<glm::vec3> points;
    std::vector<Clip> clips;
    std::vector<engine::OperationBinding> clicks;
    int steps = 0;

    static void Describe(engine::TypeBuilder<Probe>& type) {
        type.Field("flag", &Probe::flag)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("size", &Probe::size)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("receiver", &Probe::receiver)
            .Field("clip", &Probe::clip)
            .Field("onClick", &Probe::onClick)
            .Field("counts", &Probe::counts)
            .Field("objects", &Probe::objects)
            .Field("points", &Probe::points)
            .Field("clips", &Probe::clips)
            .Field("clicks", &Probe::clicks);
    }

protected:
    void OnStep() override { ++steps; }
};

// A run's context that knows these types and this "clip" kind, besides the engine's own.
struct TestContext : engine::RunContext {
    TestContext() {
        Types().Register<Probe>();
        Types().Register<Receiver>();
        Assets().Register("clip", [](const engine::AssetRequest& request) -> std::string {
            if (request.name.rfind("clips/", 0) != 0) return "no such clip";
            static_cast<Clip*>(request.element)->name = std::string(request.name);
            return "";
        });
    }
};

} // namespace scenetest
