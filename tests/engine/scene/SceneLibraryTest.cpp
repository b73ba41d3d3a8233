/*
 * Switches scenes over a folder of fixture content: a test makes a request on the library, steps
 * the world, and then reads the current name, index and objects to see which scene is running. The
 * fixture reads the build list before each test that uses it, so a test body can start with a
 * request. Errors come back as a list of texts, and an empty list means the request was accepted.
 * The build list test at the end needs no world and hands faulty texts straight to the parser.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLibrary.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/engine/scene/TempContent.h"

namespace {

using engine::SceneLibrary;
using scenetest::Probe;

constexpr float kFrame = 1.0f / 60.0f;

// An empty list gives an empty string, so comparing with "" checks for success and prints the
// messages on failure.
std::string Joined(const engine::ContentErrors& errors) {
    std::string text;
    for (const auto& error : errors)
        text += error + "\n";
    return text;
}

class SceneLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A format of the game's own: the library hands the file to it by its extension.
        context.Loaders().Register(".scn", [](engine::ContentLoader&, std::string_view path) {
            // The path is copied into a string because the returned function runs after this call,
            // when the view may no longer point to live text.
            return engine::PreparedContent{{}, [name = std::string(path)](engine::World& world) {
                                               world.CreateObject("FromScn").SetTag(name);
                                           }};
        });
        ASSERT_EQ(Joined(library.LoadBuildList()), "");
    }

    scenetest::TestContext context;
    engine::World world;
    // Declared last so that it is built after, and destroyed before, the world and context it is
    // given.
    SceneLibrary library{world, context, scenetest::kFixtures};
};

TEST_F(SceneLibraryTest, ScenesSwitchByNameAtOnceAndByIndexAFrameLater) {
    EXPECT_EQ(library.NumberedSceneCount(), 3);
    ASSERT_EQ(Joined(library.LoadFirst()), "");
    world.Step(kFrame);
    EXPECT_EQ(library.CurrentSceneName(), "Start");
    EXPECT_EQ(library.CurrentBuildIndex(), -1) << "a scene reached by name only has no number";
    engine::SceneObject* music = world.Find("Music");
    ASSERT_NE(music, nullptr);
    world.KeepAcrossLoads(*music);
    // A handle tests false once its component is destroyed, so it can be checked after a load
    // where a plain pointer could dangle.
    engine::Handle<Probe> musicProbe = music->GetComponent<Probe>();

    ASSERT_EQ(Joined(library.LoadByName("Main")), "");
    world.Step(kFrame);
    EXPECT_EQ(library.CurrentSceneName(), "Main");
    EXPECT_EQ(library.CurrentBuildIndex(), 0);
    EXPECT_EQ(world.Find("Router"), nullptr);
    ASSERT_NE(world.Find("Menu"), nullptr);
    EXPECT_EQ(world.Find("Music"), music) << "a kept object survives the load";

    engine::Handle<Probe> menu = world.Find("Menu")->GetComponent<Probe>();
    ASSERT_EQ(Joined(library.LoadByIndex(1)), "");
    int stepsBefore = menu->steps;
    world.Step(kFrame);
    ASSERT_TRUE(menu) << "the old scene runs one more frame";
    EXPECT_EQ(menu->steps, stepsBefore + 1);
    EXPECT_EQ(library.CurrentBuildIndex(), 0);
    world.Step(kFrame);
    EXPECT_FALSE(menu);
    EXPECT_EQ(library.CurrentBuildIndex(), 1);
    EXPECT_EQ(library.CurrentSceneName(), "Level1");
    ASSERT_NE(world.Find("Spawner"), nullptr);
    EXPECT_TRUE(world.Find("Spawner")->GetComponent<Probe>()->target) << "its template came along";
    EXPECT_TRUE(musicProbe);
    // Four steps have run by now: the one that brought Music in is not counted, the three after it
    // are.
    EXPECT_EQ(musicProbe->steps, 3) << "the kept object stepped in every frame since the first load";

    ASSERT_EQ(Joined(library.LoadByIndex(2)), "");
    world.Step(kFrame);
    world.Step(kFrame);
    ASSERT_NE(world.Find("FromScn"), nullptr);
    EXPECT_EQ(world.Find("FromScn")->Tag(), "scenes/Level2.scn");
    EXPECT_EQ(library.CurrentBuildIndex(), 2);
}

TEST_F(SceneLibraryTest, ARefusedRequestLeavesTheCurrentSceneRunning) {
    ASSERT_EQ(Joined(library.LoadByName("Main")), "");
    world.Step(kFrame);
    // The four requests are made while this array is built, before the first result is checked.
    // With three numbered scenes the valid indices are 0 to 2, so 3 is just past the end, and -1,
    // which CurrentBuildIndex reports for an unnumbered scene, is no valid request either.
    const std::pair<std::string, engine::ContentErrors> refused[] = {
        {"no scene \"Nope\"", library.LoadByName("Nope")},
        {"no scene with build index 3", library.LoadByIndex(3)},
        {"no scene with build index -1", library.LoadByIndex(-1)},
        {"scenes/Broken.json:3:76: Panel: Probe.count: expected an integer", library.LoadByName("Broken")},
    };
    for (const auto& [expected, errors] : refused)
        EXPECT_NE(Joined(errors).find(expected), std::string::npos) << Joined(errors);
    EXPECT_FALSE(world.SceneRequested());
    world.Step(kFrame);
    EXPECT_EQ(library.CurrentSceneName(), "Main");
    EXPECT_NE(world.Find("Menu"), nullptr);
}

TEST(BuildList, MistakesAreRefusedNamingTheEntry) {
    // Each text is paired with a part of its message. In the last one the brace that breaks the
    // list is the first character after the line break, hence 2:1.
    const std::pair<const char*, const char*> mistakes[] = {
        {R"({"named": [{"name": "Start", "file": "scenes/Start.json"}]})",
         "numbered: the main scene (index 0) is missing"},
        {R"({"numbered": [{"name": "Main", "file": "scenes/Gone.json"}]})",
         "numbered[0]: file \"scenes/Gone.json\": no such file"},
        {R"({"numbered": [{"name": "Main", "file": "../build.json"}]})",
         "numbered[0]: file \"../build.json\": path leaves"},
        {R"({"numbered": [{"name": "Main", "file": "scenes/Main.json"}, {"name": "Main", "file": "scenes/Start.json"}]})",
         "numbered[1]: the name \"Main\" is used twice"},
        {R"({"numbered": [{"name": "Main", "file": "scenes/Main.json"}], "named": [{"file": "scenes/Start.json"}]})",
         "named[0]: expected {\"name\": NAME, \"file\": FILE}"},
        {R"({"numbered": [{"name": "Main", "file": "scenes/Main.json"}], "first": "Intro"})",
         "first: no scene \"Intro\""},
        {R"({"numbered": [{"name": "Main", "file": "scenes/Main.json"}], "levels": []})",
         "levels: unknown key"},
        {"{\"numbered\": [\n}", "list.json:2:1: malformed JSON"},
    };
    engine::ContentRoot root(scenetest::kFixtures);
    for (const auto& [text, expected] : mistakes) {
        engine::ContentErrors errors;
        EXPECT_FALSE(engine::BuildList::Parse(root, "list.json", text, errors));
        EXPECT_NE(Joined(errors).find(expected), std::string::npos) << Joined(errors);
    }
}

} // namespace
