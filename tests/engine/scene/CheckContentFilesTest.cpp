/*
 * Runs the content file checker on lists of paths and compares its exit status and its two output
 * streams. Sound files are reported as ok on the first stream and faults on the second, and one
 * bad file among the paths is enough for status 1. The first test reads the fixture folder, the
 * second a temporary folder with links and files placed outside it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/CheckContentFiles.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/engine/scene/TempContent.h"

namespace {

struct Checked {
    int status;
    std::string out;
    std::string err;
};

// Uses a new context and new streams for each run, so no text carries over from one list of paths
// to the next.
Checked Check(const std::vector<std::string>& paths) {
    scenetest::TestContext context;
    std::ostringstream out, err;
    int status = engine::CheckContentFiles(context, paths, out, err);
    return {status, out.str(), err.str()};
}

TEST(CheckContentFiles, ReportsEachFaultAndPassesSoundFiles) {
    const std::string dir = scenetest::kFixtures.string() + "/";
    Checked sound =
        Check({dir + "scenes/AllKinds.json", dir + "templates/relay.json", dir + "scenes/Level1.json"});
    EXPECT_EQ(sound.status, 0) << sound.err;
    EXPECT_EQ(sound.err, "");
    EXPECT_NE(sound.out.find("templates/relay.json: ok"), std::string::npos);

    // The build list names a broken scene.
    Checked faulty = Check({dir + "scenes/Main.json", dir + "build.json", dir + "missing.json"});
    EXPECT_EQ(faulty.status, 1);
    EXPECT_NE(faulty.out.find("scenes/Main.json: ok"), std::string::npos);
    // Broken.json is not among the paths given; its fault is found by way of build.json.
    EXPECT_NE(faulty.err.find("scenes/Broken.json:3:76: Panel: Probe.count: expected an integer"),
              std::string::npos)
        << faulty.err;
    EXPECT_NE(faulty.err.find("missing.json: no such file"), std::string::npos) << faulty.err;
}

TEST(CheckContentFiles, FindsTheContentFolderAndItsEscapes) {
    scenetest::TempContent content;
    content.Write("scenes/x.json", R"({"objects": []})");
    // The leading ".." puts this file beside the content folder, where Outside() finds it.
    content.Write("../secret.json", R"({"objects": []})");
    std::filesystem::create_symlink(content.Outside() / "secret.json", content.Root() / "scenes/link.json");
    content.Write("notes.json", R"({"title": "not content"})");
    // One path is sound and three fail for different reasons: a link that leads out, a file of no
    // known kind, and a file that has no content folder around it.
    Checked checked =
        Check({(content.Root() / "scenes/x.json").string(), (content.Root() / "scenes/link.json").string(),
               (content.Root() / "notes.json").string(), (content.Outside() / "secret.json").string()});
    EXPECT_EQ(checked.status, 1);
    EXPECT_NE(checked.out.find("scenes/x.json: ok"), std::string::npos) << checked.out;
    EXPECT_NE(checked.err.find("scenes/link.json: path leaves the content folder (through a link)"),
              std::string::npos)
        << checked.err;
    EXPECT_NE(checked.err.find("notes.json:1:1: neither a scene"), std::string::npos) << checked.err;
    EXPECT_NE(checked.err.find("secret.json: not inside a content folder"), std::string::npos) << checked.err;
}

} // namespace
