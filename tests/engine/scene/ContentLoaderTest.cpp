/*
 * Checks that scenes and templates written as JSON become objects with every field set, or are
 * refused with messages that say where the fault is and leave nothing in the world. Each test
 * makes a world and a loader over a content folder, either the fixtures or a temporary one it
 * fills itself, and loads by relative path. The fixture's context supplies the component types,
 * the asset kinds and any files made from code. Probe and Receiver take the loaded values, and
 * Receiver also records the calls that bindings make.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/ContentLoader.h"
#include "engine/scene/RunContext.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/engine/scene/TempContent.h"

namespace {

using engine::ContentLoader;
using engine::SceneObject;
using scenetest::Probe;
using scenetest::Receiver;

// An empty result means the load succeeded. Comparing it with "" rather than testing for emptiness
// makes a failed check print all the messages.
std::string Joined(const engine::ContentErrors& errors) {
    std::string text;
    for (const auto& error : errors)
        text += error + "\n";
    return text;
}

// Used after a refused load, where the count must be zero.
int CountObjects(const engine::World& world) {
    int count = 0;
    world.ForEachObject([&](SceneObject&) { ++count; });
    return count;
}

// Gives the first match in the order the world visits its objects, or null. The visit cannot be
// cut short, so the test of found keeps a later object of the same name from replacing the first.
SceneObject* FindAny(const engine::World& world, std::string_view name) {
    SceneObject* found = nullptr;
    world.ForEachObject([&](SceneObject& o) {
        if (!found && o.GetName() == name) found = &o;
    });
    return found;
}

// The test framework makes a new fixture for each test, so files made from code in one test are
// not seen by another. As a member, the context also outlives the loaders that tests create as
// locals.
class ContentLoaderTest : public ::testing::Test {
protected:
    scenetest::TestContext context;
};

// One fixture scene sets each kind of field on a Probe, alone and in lists, and its bindings are
// then invoked to show that they reach the Receiver with their arguments.
TEST_F(ContentLoaderTest, EveryFieldKindIsSetFromTheFile) {
    engine::World world;
    ContentLoader loader(world, context, scenetest::kFixtures);
    ASSERT_EQ(Joined(loader.LoadScene("scenes/AllKinds.json")), "");

    SceneObject* board = world.Find("Board");
    ASSERT_NE(board, nullptr);
    SceneObject* panel = FindAny(world, "Panel");
    SceneObject* title = FindAny(world, "Title");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(board->Tag(), "board");
    EXPECT_EQ(board->Layer(), 2);
    EXPECT_EQ(board->LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(board->LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(board->LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(title->Parent(), panel);

    // The casts below check nothing at run time. They rely on the fixture giving Board exactly two
    // Probes, in the order of the file.
    ASSERT_EQ(board->ComponentCount(), 2u);
    auto& probe = static_cast<Probe&>(board->ComponentAt(0));
    auto* receiver = panel->GetComponent<Receiver>();
    EXPECT_TRUE(probe.flag);
    EXPECT_EQ(probe.count, -7);
    EXPECT_FLOAT_EQ(probe.speed, 2.5f);
    EXPECT_EQ(probe.label, "Привет");
    EXPECT_EQ(probe.size, glm::vec2(0.5f, 1.5f));
    EXPECT_EQ(probe.offset, glm::vec3(1, -2, 3.25f));
    // The green channel is a byte divided by 255: 128 / 255 is about 0.502, not exactly one half.
    EXPECT_EQ(probe.tint, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(probe.target.Get(), title);
    EXPECT_EQ(probe.receiver.Get(), receiver);
    EXPECT_EQ(probe.clip.name, "clips/pickup");
    EXPECT_EQ(probe.counts, (std::vector<int>{3, 1, 4}));
    ASSERT_EQ(probe.objects.size(), 3u);
    EXPECT_EQ(probe.objects[0].Get(), board);
    // An empty entry keeps its place in the list, so Title is still at index 2.
    EXPECT_FALSE(probe.objects[1]);
    EXPECT_EQ(probe.objects[2].Get(), title);
    EXPECT_EQ(probe.points, (std::vector<glm::vec3>{{0, 0, 1}, {1, 0, 0}}));
    ASSERT_EQ(probe.clips.size(), 2u);
    EXPECT_EQ(probe.clips[1].name, "clips/b");

    ASSERT_TRUE(probe.onClick.Invoke());
    EXPECT_EQ(receiver->lastCount, 4);
    // Together with onClick these bindings reach all four operations of the Receiver. The ping
    // count must be exactly 1, so a binding that ran twice would show.
    ASSERT_EQ(probe.clicks.size(), 3u);
    for (const auto& click : probe.clicks)
        EXPECT_TRUE(click.Invoke());
    EXPECT_EQ(receiver->pings, 1);
    EXPECT_EQ(receiver->lastText, "hi");
    EXPECT_EQ(receiver->lastShown.Get(), board);

    auto& second = static_cast<Probe&>(board->ComponentAt(1));
    EXPECT_FALSE(second.Enabled());
    // These channels are not whole bytes, since 0.25 * 255 is 63.75, so this tint covers a colour
    // given as numbers.
    EXPECT_EQ(second.tint, glm::vec4(0.25f, 0.5f, 0.75f, 0.5f));
}

// The scene text is written to scenes/bad.json before each load, which is why that name appears in
// the expected messages.
struct Mistake {
    const char* what;
    std::string scene;
    std::vector<std::string> expected; // each must appear in the messages
};

// A scene of one object "A" with a child "B" (a Receiver) and the given Probe fields on A.
std::string SceneWithProbe(const std::string& fields) {
    // The text before the fields is 71 characters long, so the first field starts at column 72.
    // Expected positions such as 1:72 depend on this, and changing the wrapper moves them.
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {)" + fields +
           R"(}}], "children": [{"name": "B", "components": [{"type": "Receiver"}]}]}]})";
}

// Messages start with file, line and column, counted from 1, followed by the path of the object
// and the field. An unknown key is reported at the key itself, an unknown type or a refused
// template at its value. An object without a name appears by its index among its siblings, as in
// A/#0.
TEST_F(ContentLoaderTest, MistakesAreRefusedNamingFileObjectAndField) {
    // The range cases lie just or far outside what the field can hold: 3000000000 is above the
    // largest 32-bit int, 2147483647; 1e300 is above the largest float, about 3.4e38; and layer 32
    // is one past the last. Most entries leave out the position so that they test only the
    // wording.
    const std::vector<Mistake> mistakes = {
        {"unknown component type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         {"scenes/bad.json:1:79: A/B: components[0]: unknown component type \"Nope\""}},
        {"unknown field",
         SceneWithProbe(R"("speeed": 1)"),
         {"scenes/bad.json:1:72: A: Probe.speeed: no such field"}},
        {"unknown object key",
         R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
         {"scenes/bad.json:1:28: A: postion: unknown key"}},
        {"object without a name",
         R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
         {"A/#0: name:"}},
        {"fraction for an integer",
         SceneWithProbe(R"("count": 1.5)"),
         {"A: Probe.count: expected an integer"}},
        {"integer out of range",
         SceneWithProbe(R"("count": 3000000000)"),
         {"A: Probe.count: expected an integer"}},
        {"number out of float range",
         SceneWithProbe(R"("speed": 1e300)"),
         {"A: Probe.speed: expected a number"}},
        {"string for a bool", SceneWithProbe(R"("flag": "yes")"), {"A: Probe.flag: expected true or false"}},
        {"short vector", SceneWithProbe(R"("offset": [1, 2])"), {"A: Probe.offset: expected [x, y, z]"}},
        {"bad colour", SceneWithProbe(R"("tint": "#ff80zz")"), {"A: Probe.tint: expected a colour"}},
        {"bad list element",
         SceneWithProbe(R"("counts": [1, "x"])"),
         {"A: Probe.counts[1]: expected an integer"}},
        {"list field given one value",
         SceneWithProbe(R"("counts": 1)"),
         {"A: Probe.counts: expected a list"}},
        {"layer out of range",
         R"({"objects": [{"name": "A", "layer": 32}]})",
         {"A: layer: expected an integer from 0 to 31"}},
        {"dangling object path",
         SceneWithProbe(R"("target": {"object": "A/C"})"),
         {"A: Probe.target: no object \"A/C\" in scenes/bad.json"}},
        {"path naming two objects",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": {"object": "T"}}}]},
                         {"name": "T"}, {"name": "T"}]})",
         {"A: Probe.target: \"T\" names more than one object"}},
        {"no component that fits",
         SceneWithProbe(R"("receiver": {"object": "A"})"),
         {"A: Probe.receiver: \"A\" has no component that fits this field"}},
        {"component of the wrong type",
         SceneWithProbe(R"("receiver": {"object": "A", "component": "Probe"})"),
         {"A: Probe.receiver: \"A\" has no Probe component that fits this field"}},
        {"component named for an object field",
         SceneWithProbe(R"("target": {"object": "A/B", "component": "Receiver"})"),
         {"A: Probe.target: this field holds an object"}},
        {"unknown template",
         SceneWithProbe(R"("target": {"template": "templates/missing.json"})"),
         {"A: Probe.target: template \"templates/missing.json\": no such file"}},
        {"template above the content folder",
         SceneWithProbe(R"("target": {"template": "../outside.json"})"),
         {"A: Probe.target: template \"../outside.json\": path leaves the content folder"}},
        {"absolute template path",
         SceneWithProbe(R"("target": {"template": "/etc/hostname"})"),
         {"A: Probe.target: template \"/etc/hostname\": absolute path"}},
        {"template through a link out of the folder",
         SceneWithProbe(R"("target": {"template": "templates/escape.json"})"),
         {"A: Probe.target: template \"templates/escape.json\": path leaves the content folder (through a "
          "link)"}},
        {"broken template",
         SceneWithProbe(R"("target": {"template": "templates/broken.json"})"),
         {"templates/broken.json:1:73: Root: Probe.nope: no such field",
          "scenes/bad.json:1:95: A: Probe.target: template \"templates/broken.json\" is refused"}},
        {"a scene given as a template",
         SceneWithProbe(R"("target": {"template": "scenes/bad.json"})"),
         {"a template file is {\"object\": {...}}"}},
        {"unknown asset",
         SceneWithProbe(R"("clip": {"asset": "sounds/pickup"})"),
         {"A: Probe.clip: asset \"sounds/pickup\": no such clip"}},
        {"asset above the content folder",
         SceneWithProbe(R"("clip": {"asset": "clips/../../x"})"),
         {"A: Probe.clip: asset \"clips/../../x\": path leaves the content folder"}},
        {"unknown operation",
         SceneWithProbe(
             R"("onClick": {"target": {"object": "A/B", "component": "Receiver"}, "operation": "Pong"})"),
         {"A: Probe.onClick: Receiver has no operation \"Pong\""}},
        {"argument of the wrong kind",
         SceneWithProbe(
             R"("onClick": {"target": {"object": "A/B", "component": "Receiver"}, "operation": "SetCount", "argument": "3"})"),
         {"A: Probe.onClick: Receiver.SetCount takes an integer argument"}},
        {"argument missing",
         SceneWithProbe(
             R"("onClick": {"target": {"object": "A/B", "component": "Receiver"}, "operation": "Say"})"),
         {"A: Probe.onClick: Receiver.Say takes a string argument"}},
        {"binding without its component",
         SceneWithProbe(R"("onClick": {"target": {"object": "A/B"}, "operation": "Ping"})"),
         {"A: Probe.onClick: a binding names the component of its target"}},
        {"malformed JSON",
         "{\"objects\": [\n  {\"name\": \"A\",]}",
         {"scenes/bad.json:2:16: malformed JSON"}},
        {"not a scene", R"({"object": {"name": "A"}})", {"scenes/bad.json:1:1: objects: a scene file is"}},
    };
    scenetest::TempContent content;
    // This template is well-formed JSON with one unknown field. A scene that uses it must report
    // both the fault inside the template and the reference that failed because of it.
    content.Write(
        "templates/broken.json",
        R"({"object": {"name": "Root", "components": [{"type": "Probe", "fields": {"nope": 1}}]}})");
    // The file really exists beside the content folder, so the refusal must come from the path
    // leaving the folder and not from a missing file.
    content.Write("../outside.json", R"({"object": {"name": "Outside"}})");
    // The link's own path stays inside the folder, so only following it shows that it leads out.
    // Creating it throws if the templates folder does not exist, so it comes after the first file
    // written there.
    std::filesystem::create_symlink(content.Outside() / "outside.json",
                                    content.Root() / "templates/escape.json");
    for (const auto& mistake : mistakes) {
        SCOPED_TRACE(mistake.what);
        content.Write("scenes/bad.json", mistake.scene);
        // A new world and loader for each case mean that the object count belongs to this scene
        // alone and no template carries over from an earlier case.
        engine::World world;
        ContentLoader loader(world, context, content.Root());
        std::string messages = Joined(loader.LoadScene("scenes/bad.json"));
        // Each expected text may stand anywhere among the messages, so extra messages and their
        // order do not matter.
        for (const auto& expected : mistake.expected)
            EXPECT_NE(messages.find(expected), std::string::npos) << messages;
        // Even where only one field is wrong, none of the scene's objects may have been built.
        EXPECT_EQ(CountObjects(world), 0);
    }
}

TEST_F(ContentLoaderTest, ARefusedLoadLeavesNothingBehind) {
    // Everything is sound up to the last field of the last object, which points nowhere; the
    // template named on the way is new to the world.
    scenetest::TempContent content;
    // The template carries a Probe, so keeping it after the refusal would raise the count of
    // living Probes.
    content.Write("templates/piece.json",
                  R"({"object": {"name": "Piece", "components": [{"type": "Probe"}]}})");
    content.Write("scenes/late.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "fields": {"target": {"template": "templates/piece.json"}}}]},
        {"name": "B", "components": [{"type": "Probe", "fields": {"target": {"object": "Nowhere"}}}]}]})");
    engine::World world;
    ContentLoader loader(world, context, content.Root());
    // The counter covers the whole process, so the test compares it with its value before the load
    // instead of expecting zero.
    int probesBefore = Probe::alive;
    EXPECT_NE(Joined(loader.LoadScene("scenes/late.json")), "");
    EXPECT_EQ(CountObjects(world), 0);
    EXPECT_EQ(Probe::alive, probesBefore) << "neither the template nor any checking copy is left";
}

// What the run makes from code stands in for a file of its name, under every spelling of the
// name, and a fault in it is told under that name; a material is made the same way.
TEST_F(ContentLoaderTest, AMadeFileHidesTheFileOfItsName) {
    scenetest::TempContent content;
    // The files on disk differ from the made ones in name and colour, so each check below can tell
    // which of the two was read.
    content.Write("templates/piece.json", R"({"object": {"name": "OnDisk"}})");
    content.Write("materials/glow.json", R"({"colors": {"_Color": "#000000"}})");
    // The extra "./" makes this spelling differ from the name under which the template was made.
    content.Write("scenes/uses.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe",
        "fields": {"target": {"template": "templates/./piece.json"}}}]}]})");
    context.Made().Add("templates/piece.json",
                       R"({"object": {"name": "Made", "components": [{"type": "Probe"}]}})");
    context.Made().Add("templates/broken.json", R"({"object": {"name": "Broken", "nope": 1}})");
    context.Made().Add("materials/glow.json", R"({"colors": {"_Color": "#ff0000"}})");
    engine::World world;
    ContentLoader loader(world, context, content.Root());
    ASSERT_EQ(Joined(loader.LoadScene("scenes/uses.json")), "");
    engine::ContentErrors errors;
    SceneObject* made = loader.LoadTemplate("templates/piece.json", errors);
    ASSERT_NE(made, nullptr) << Joined(errors);
    EXPECT_EQ(made->GetName(), "Made");
    // Compares addresses, so two equal templates loaded under two spellings would fail.
    EXPECT_EQ(world.Find("A")->GetComponent<Probe>()->target.Get(), made)
        << "one template under both spellings";
    EXPECT_EQ(loader.LoadTemplate("templates/broken.json", errors), nullptr);
    // The whole text is compared, not a part of it, so this also shows that the earlier successful
    // LoadTemplate added no message to the same list.
    EXPECT_EQ(Joined(errors), "templates/broken.json:1:31: Broken: nope: unknown key\n");

    engine::MaterialRef material;
    const engine::AssetResolver* resolve = context.Assets().Find("material");
    ASSERT_NE(resolve, nullptr);
    // The asset is named without its extension, the resolver fills the material through the
    // pointer, and an empty string means success.
    EXPECT_EQ((*resolve)({"materials/glow", content.Root(), &material}), "");
    ASSERT_NE(material, nullptr);
    // Red comes from the made file, as the one on disk is black. The six-digit colour has no
    // alpha, which becomes 1.
    EXPECT_EQ(material->GetColor("_Color"), glm::vec4(1, 0, 0, 1));
}

TEST_F(ContentLoaderTest, ATemplateIsLoadedOnceAndItsCopiesPointIntoThemselves) {
    engine::World world;
    ContentLoader loader(world, context, scenetest::kFixtures);
    ASSERT_EQ(Joined(loader.LoadScene("scenes/Level1.json")), "");
    engine::ContentErrors errors;
    // The scene has already loaded this template through its references, so this call must return
    // that same object.
    SceneObject* relay = loader.LoadTemplate("templates/relay.json", errors);
    ASSERT_NE(relay, nullptr) << Joined(errors);
    EXPECT_TRUE(relay->IsTemplate());

    auto* spawner = world.Find("Spawner")->GetComponent<Probe>();
    EXPECT_EQ(spawner->target.Get(), relay);
    ASSERT_EQ(spawner->objects.size(), 2u);
    EXPECT_EQ(spawner->objects[0].Get(), relay);
    EXPECT_EQ(spawner->objects[1].Get(), relay) << "another spelling of the same file is the same template";
    // Loading the scene again into the same world must reuse the template, or references from the
    // two loads would point at different objects.
    ASSERT_EQ(Joined(loader.LoadScene("scenes/Level1.json")), "");
    EXPECT_EQ(loader.LoadTemplate("templates/relay.json", errors), relay) << "a later load shares it too";

    // References inside the template that point at its own parts must, in the copy, point at the
    // copy's matching parts.
    SceneObject& copy = world.Instantiate(*relay);
    auto* probe = copy.GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(copy.Tag(), "reset");
    // The child is looked up on the copy, so a reference still pointing at the template's own Hole
    // would fail.
    EXPECT_EQ(probe->target.Get(), copy.FindChild("Hole"));
    EXPECT_EQ(probe->receiver.Get(), copy.GetComponent<Receiver>());
    EXPECT_EQ(probe->objects[1].Get(), &copy);
    EXPECT_EQ(copy.GetComponent<Receiver>()->label, "relay");
}

// First refers to Second, which comes later in the file, so the reference can be filled only once
// the later object exists.
TEST_F(ContentLoaderTest, ReferencesMayPointForwards) {
    scenetest::TempContent content;
    content.Write("scenes/forward.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Probe", "fields": {"receiver": {"object": "Second"}}}]},
        {"name": "Second", "components": [{"type": "Receiver", "fields": {"label": "late"}}]}]})");
    engine::World world;
    ContentLoader loader(world, context, content.Root());
    ASSERT_EQ(Joined(loader.LoadScene("scenes/forward.json")), "");
    auto* probe = world.Find("First")->GetComponent<Probe>();
    // Stops the test on an empty handle, since the next line reads through it.
    ASSERT_TRUE(probe->receiver);
    // The label shows that the handle leads to the Receiver whose fields were set from the file.
    EXPECT_EQ(probe->receiver->label, "late");
    // One step must reach the loaded Probe exactly once, so loaded components take part in the
    // world's stepping.
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(probe->steps, 1);
}

} // namespace
