/*
 * Checks the scene tree: active flags, transforms, look-ups, copies of templates, handles, and the
 * replacement of one scene by another. The tests build small hierarchies through the harness,
 * change them, and compare what the objects and the world then report. Several of them read a
 * value, change something above or around it and read again, since poses and handle targets may be
 * remembered between reads. Destruction and scene requests take effect while a frame is stepped,
 * so those tests call Step before they look at the outcome.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/EulerAngles.h"
#include "tests/support/SceneHarness.h"

namespace {

using support::SceneHarness;

// Compares component by component with an absolute tolerance, so a single coordinate that is off
// fails the check.
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, tolerance));
}

TEST(SceneObject, ActiveInHierarchyNeedsEveryAncestorActive) {
    // parent, child, grandchild own flags -> grandchild active in hierarchy
    const std::tuple<bool, bool, bool, bool> cases[] = {{true, true, true, true},
                                                        {false, true, true, false},
                                                        {true, false, true, false},
                                                        {true, true, false, false}};
    // The first row has all flags on, and each of the others switches off one level, so the
    // ancestors and the object itself are each shown to matter.
    for (auto [p, c, g, expected] : cases) {
        SceneHarness harness;
        engine::SceneObject *parent, *child, *grandchild;
        harness.Build([&](engine::World& world) {
            parent = &world.CreateObject("p");
            child = &world.CreateObject("c", parent);
            grandchild = &world.CreateObject("g", child);
        });
        // The flags are set after the scene was built, so the rows go through real switching
        // during play and not just through the initial state.
        parent->SetActive(p);
        child->SetActive(c);
        grandchild->SetActive(g);
        EXPECT_EQ(grandchild->ActiveInHierarchy(), expected);
        EXPECT_EQ(harness.world.Find("g") != nullptr, expected) << "look-ups see active objects only";
    }
}

TEST(SceneObject, WorldTransformFollowsTheParents) {
    SceneHarness harness;
    engine::SceneObject *parent, *child;
    harness.Build([&](engine::World& world) {
        parent = &world.CreateObject("parent");
        child = &world.CreateObject("child", parent);
    });
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // A quarter turn about y takes +z to +x; the parent's scale doubles the offset.
    EXPECT_TRUE(Near(child->Position(), {3, 0, 0}));
    EXPECT_TRUE(Near(child->Forward(), {1, 0, 0}));
    // Setting a world position works back through the parent: (1, 0, -4) less the parent's (1, 0,
    // 0) is (0, 0, -4), undoing the quarter turn gives (4, 0, 0), and halving for the scale gives
    // (2, 0, 0).
    child->SetPosition({1, 0, -4});
    EXPECT_TRUE(Near(child->LocalPosition(), {2, 0, 0}));
    EXPECT_TRUE(Near(child->Position(), {1, 0, -4}));
    // Without a second argument SetParent keeps the world pose, so the scale of 2 that came from
    // the parent must now be the child's own.
    child->SetParent(nullptr);
    EXPECT_TRUE(Near(child->Position(), {1, 0, -4})) << "reparenting keeps the world pose";
    EXPECT_TRUE(Near(child->LossyScale(), {2, 2, 2}));
}

TEST(SceneObject, RememberedWorldPoseFollowsEveryMoveAbove) {
    SceneHarness harness;
    engine::SceneObject *top, *middle, *leaf, *other;
    harness.Build([&](engine::World& world) {
        top = &world.CreateObject("top");
        middle = &world.CreateObject("middle", top);
        leaf = &world.CreateObject("leaf", middle);
        other = &world.CreateObject("other");
    });
    // The leaf is the one object in its chain with an offset, which makes each later turn or scale
    // above it visible in its position.
    leaf->SetLocalPosition({0, 0, 1});
    other->SetLocalPosition({0, 5, 0});
    // Each step moves something at or above the leaf after the leaf's pose was read (and so
    // remembered); the next read must see the move.
    struct Step {
        const char* what;
        std::function<void()> move;
        glm::vec3 position, forward;
    };
    // The rows build on each other and must stay in this order, since each expected pose includes
    // all the moves before it.
    const Step steps[] = {
        {"nothing moved", [] {}, {0, 0, 1}, {0, 0, 1}},
        {"the top moves",
         [&] {
             top->SetLocalPosition({1, 0, 0});
         },
         {1, 0, 1},
         {0, 0, 1}},
        {"the top turns",
         [&] {
             // The leaf's offset of one along z now points along x, so it lies at 1 + 1 = 2.
             top->SetLocalEulerAngles({0, 90, 0});
         },
         {2, 0, 0},
         {1, 0, 0}},
        {"the middle grows",
         [&] {
             // The offset is tripled before the top's position is added: 1 + 3 = 4. The direction
             // does not change with the scale.
             middle->SetLocalScale({3, 3, 3});
         },
         {4, 0, 0},
         {1, 0, 0}},
        {"the leaf moves",
         [&] {
             // The offset of 2 is scaled by 3, which gives 1 + 6 = 7.
             leaf->SetLocalPosition({0, 0, 2});
         },
         {7, 0, 0},
         {1, 0, 0}},
        {"the middle goes under another, keeping its local pose",
         [&] { middle->SetParent(other, false); },
         {0, 5, 6},
         {0, 0, 1}},
        {"the old top moves",
         [&] {
             // The old top is no longer above the leaf, so the pose must stay at (0, 5, 6): the
             // other object's height of 5 and the scaled offset of 2 * 3 along z.
             top->SetLocalPosition({9, 9, 9});
         },
         {0, 5, 6},
         {0, 0, 1}},
        {"the new parent turns",
         [&] {
             // The offset of 6 swings from z to x, while the height of 5 lies on the axis and
             // stays.
             other->SetLocalEulerAngles({0, 90, 0});
         },
         {6, 5, 0},
         {1, 0, 0}},
    };
    for (const Step& step : steps) {
        step.move();
        // These reads also leave a remembered pose behind, which the next row's move must make out
        // of date.
        EXPECT_TRUE(Near(leaf->Position(), step.position)) << step.what;
        EXPECT_TRUE(Near(leaf->Forward(), step.forward)) << step.what;
        // The fourth column of a glm matrix holds the translation, so the matrix is held to the
        // same position as the getter.
        EXPECT_TRUE(Near(glm::vec3(leaf->LocalToWorld()[3]), step.position)) << step.what;
    }
}

TEST(SceneObject, EulerAnglesRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 60}, {0, 270, 0}, {350, 10, 180}, {0, 0, 359}};
    for (glm::vec3 degrees : cases) {
        // Different angle triples can describe the same rotation, so the test turns the result
        // back into a quaternion and compares rotations instead of angles.
        glm::vec3 back = engine::EulerFromQuat(engine::QuatFromEuler(degrees));
        glm::quat a = engine::QuatFromEuler(degrees), b = engine::QuatFromEuler(back);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // and its absolute value is what counts.
        EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f)
            << degrees.x << "," << degrees.y << "," << degrees.z;
        EXPECT_TRUE(back.x >= 0 && back.x < 360 && back.y >= 0 && back.y < 360 && back.z >= 0 &&
                    back.z < 360);
    }
    // For a plain turn about y the angles themselves must come back, within a thousandth of a
    // degree.
    EXPECT_TRUE(Near(engine::EulerFromQuat(engine::QuatFromEuler({0, 90, 0})), {0, 90, 0}, 1e-3f));
}

TEST(SceneObject, FindsByNameAndTagInSceneOrder) {
    SceneHarness harness;
    harness.Build([&](engine::World& world) {
        auto& a = world.CreateObject("piece");
        a.SetTag("reset");
        auto& b = world.CreateObject("piece");
        b.SetTag("reset");
        auto& hidden = world.CreateObject("hidden");
        // The inactive object and the template below carry the tag as well, so a result of two
        // shows that both are left out.
        hidden.SetTag("reset");
        hidden.SetActive(false);
        world.CreateTemplate("template").SetTag("reset");
    });
    std::vector<engine::SceneObject*> found;
    harness.world.FindAllWithTag("reset", found);
    ASSERT_EQ(found.size(), 2u);
    // Both active objects share name and tag, and the single look-ups must agree with the first
    // entry of the full list.
    EXPECT_EQ(harness.world.Find("piece"), found[0]);
    EXPECT_EQ(harness.world.FindWithTag("reset"), found[0]);
    EXPECT_EQ(harness.world.Find("template"), nullptr);
    EXPECT_EQ(harness.world.FindWithTag("Reset"), nullptr) << "tags compare exactly";
}

// Holds one of each kind of reference that copying has to redirect: an object, a list of objects,
// a component, and a binding with its own target and argument.
class Linker : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Linker";
    engine::Handle<engine::SceneObject> target;
    std::vector<engine::Handle<engine::SceneObject>> list;
    engine::Handle<Linker> peer;
    engine::OperationBinding onClick;
    // Does nothing when called; it gives the binding below an operation to name.
    void Poke(engine::Handle<engine::SceneObject>) {}
    // Registers the reference fields under their names and Poke as an operation, which is how the
    // engine's type description learns of them.
    static void Describe(engine::TypeBuilder<Linker>& type) {
        type.Field("target", &Linker::target).Field("list", &Linker::list).Field("peer", &Linker::peer);
        type.Field("onClick", &Linker::onClick).Operation("Poke", &Linker::Poke);
    }
};

TEST(SceneObject, InstancesPointIntoThemselvesAndOutsideAsBefore) {
    SceneHarness harness;
    engine::SceneObject *prototype, *outside, *inner;
    harness.Build([&](engine::World& world) {
        outside = &world.CreateObject("outside");
        prototype = &world.CreateTemplate("block");
        inner = &world.CreateObject("spark", prototype);
        auto& linker = prototype->AddComponent<Linker>();
        auto& innerLinker = inner->AddComponent<Linker>();
        linker.target = inner;
        // One entry lies inside the template and one outside it, so the copy has to treat entries
        // of the same list differently.
        linker.list = {inner, outside};
        linker.peer = &innerLinker;
        linker.onClick = {&innerLinker, "Poke", engine::Handle<engine::SceneObject>(inner)};
    });
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    auto& copy = harness.world.Instantiate(*prototype, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    auto* linker = copy.GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    // Child(0) of the copy is the counterpart of inner; a handle still pointing at the template's
    // own child would fail here.
    EXPECT_EQ(linker->target.Get(), &copy.Child(0));
    EXPECT_EQ(linker->list[0].Get(), &copy.Child(0));
    // The outside object was not copied, so the reference to it must stay as it was.
    EXPECT_EQ(linker->list[1].Get(), outside);
    EXPECT_EQ(linker->peer.Get(), copy.Child(0).GetComponent<Linker>());
    EXPECT_EQ(linker->onClick.target.Get(), copy.Child(0).GetComponent<Linker>())
        << "bindings point into the copy too";
    EXPECT_EQ(std::get<engine::Handle<engine::SceneObject>>(linker->onClick.argument).Get(), &copy.Child(0));
    // The child has no offset of its own and therefore stands exactly where the copy was placed.
    EXPECT_TRUE(Near(copy.Child(0).Position(), {5, 0, 0}));
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_TRUE(copy.ActiveInHierarchy());
}

// Being final, the type can have no subclasses, so a look-up for it has to match this exact type
// and nothing derived from it.
class Mark final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Mark";
    int value = 0;
    static void Describe(engine::TypeBuilder<Mark>& type) { type.Field("value", &Mark::value); }
};

TEST(SceneObject, ComponentsOfAFinalTypeAreFoundInOrderOnOriginalsAndCopies) {
    SceneHarness harness;
    engine::SceneObject* prototype = nullptr;
    harness.Build([&](engine::World& world) {
        prototype = &world.CreateTemplate("piece");
        prototype->AddComponent<Linker>();
        // More than an object keeps beside its tag: the later ones move it all to the heap.
        for (int value = 1; value <= 5; ++value)
            prototype->AddComponent<Mark>().value = value;
        // Added through the type information instead of the template parameter. Its value is left
        // at 0, which makes it recognizable as the last entry in the lists below.
        prototype->AddComponent(engine::TypeInfo::Of<Mark>());
        world.CreateObject("bare");
    });
    auto& copy = harness.world.Instantiate(*prototype, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    // The same checks run on the template and on its copy, so copying must keep the number, order
    // and values of the components.
    for (const engine::SceneObject* object : {prototype, &copy}) {
        ASSERT_NE(object->GetComponent<Mark>(), nullptr);
        // The Linker was added first and takes index 0, so the marks fill indices 1 to 6.
        EXPECT_EQ(object->GetComponent<Mark>(), &object->ComponentAt(1));
        std::vector<int> values;
        object->ForEachComponent<Mark>([&](Mark& mark) { values.push_back(mark.value); });
        EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 0}));
        // The last component must name the object it sits on; in the copy, an owner carried over
        // from the template would fail.
        EXPECT_EQ(&object->ComponentAt(6).Owner(), object);
    }
    EXPECT_NE(copy.GetComponent<Mark>(), prototype->GetComponent<Mark>());
    // An object without components must give null, not a component of some other object.
    EXPECT_EQ(harness.world.Find("bare")->GetComponent<Mark>(), nullptr);
}

TEST(SceneObject, HandlesTurnNullWhenTheTargetIsDestroyedAtTheEndOfTheFrame) {
    SceneHarness harness;
    engine::SceneObject* doomed;
    engine::SceneObject* survivor;
    harness.Build([&](engine::World& world) {
        doomed = &world.CreateObject("doomed");
        world.CreateObject("child", doomed).AddComponent<Linker>();
        survivor = &world.CreateObject("survivor");
    });
    engine::Handle<engine::SceneObject> handle = doomed;
    // This component sits on a child of the doomed object, so it shows that destruction reaches
    // the whole subtree.
    engine::Handle<Linker> component = doomed->Child(0).GetComponent<Linker>();
    engine::Handle<engine::SceneObject> kept = survivor;
    engine::Handle<engine::SceneObject> byId;
    // This handle starts from an id instead of a pointer and has to find the object by itself when
    // first read.
    byId.Reset(doomed->Id());
    harness.world.Destroy(*doomed);
    // Each read before the end of the frame, so that what a handle found last is on record.
    EXPECT_TRUE(handle) << "still there until the end of the frame";
    EXPECT_TRUE(component);
    EXPECT_EQ(byId.Get(), doomed);
    EXPECT_EQ(kept.Get(), survivor);
    // Copied after the original was read, so anything the original remembers may come along, and
    // the copy must still turn null.
    const engine::Handle<engine::SceneObject> copied = handle;
    harness.Step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(component);
    EXPECT_FALSE(byId);
    EXPECT_EQ(kept.Get(), survivor);
    // A handle that has turned null can be given a new id and then finds the new target.
    byId.Reset(survivor->Id());
    EXPECT_EQ(byId.Get(), survivor);
    EXPECT_EQ(harness.world.Find("doomed"), nullptr);
}

TEST(SceneObject, KeptObjectsSurviveASceneReplacement) {
    SceneHarness harness;
    harness.Build([&](engine::World& world) {
        auto& music = world.CreateObject("music");
        world.CreateObject("track", &music);
        // The child is what gets marked, yet its parent "music" is expected to survive as well.
        world.KeepAcrossLoads(music.Child(0));
        world.CreateObject("board");
    });
    // With false as the second argument, the next call to Step is enough to replace the scene. The
    // request carries the scene's name, its build index and the function that fills it.
    harness.world.RequestScene({"next", 2, [](engine::World& world) { world.CreateObject("board2"); }},
                               false);
    harness.Step();
    // The kept objects must be found together with the new scene's own, while the unmarked "board"
    // is gone.
    EXPECT_NE(harness.world.Find("music"), nullptr);
    EXPECT_NE(harness.world.Find("track"), nullptr);
    EXPECT_EQ(harness.world.Find("board"), nullptr);
    EXPECT_NE(harness.world.Find("board2"), nullptr);
    EXPECT_EQ(harness.world.SceneName(), "next");
    EXPECT_EQ(harness.world.SceneBuildIndex(), 2);
}

TEST(SceneObject, DeferredSceneRequestLetsTheSceneRunOneMoreFrame) {
    SceneHarness harness;
    harness.Build([&](engine::World& world) { world.CreateObject("old"); });
    // With true the replacement is put off: after one step the old scene is still there, and after
    // the second the new one has taken its place.
    harness.world.RequestScene({"new", 1, [](engine::World& world) { world.CreateObject("new"); }}, true);
    harness.Step();
    EXPECT_NE(harness.world.Find("old"), nullptr);
    harness.Step();
    EXPECT_EQ(harness.world.Find("old"), nullptr);
    EXPECT_NE(harness.world.Find("new"), nullptr);
}

} // namespace
