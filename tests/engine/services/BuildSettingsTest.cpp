/*
 * Loads the shipped settings and build list and compares them, then feeds BuildSettings::Load
 * small files written to a temporary folder. A refused file must give an empty result and a
 * message that tells a maintainer where to look: the file's path and the faulty key.
 */
#include <gtest/gtest.h>

#include "engine/scene/BuildList.h"
#include "engine/services/BuildSettings.h"
#include "tests/support/TempFolder.h"

// The main scene is loaded by the name in the settings and numbered 0 in the build list; the two
// must name the same scene.
TEST(BuildSettings, TheShippedSettingsLoadAndNameTheBuildListsMainScene) {
    const std::filesystem::path content = std::filesystem::path(PRISM_SOURCE_DIR) / "content";
    std::string error;
    auto settings = engine::BuildSettings::Load(content / "settings.json", error);
    ASSERT_TRUE(settings) << error;
    engine::ContentErrors errors;
    auto list = engine::BuildList::Read(engine::ContentRoot(content), "build.json", errors);
    ASSERT_TRUE(list) << errors.front();
    // The pointer is followed on the next line, so a null must end the test here.
    ASSERT_NE(list->At(0), nullptr);
    EXPECT_EQ(settings->mainScene, list->At(0)->name);
    // No placeholder address ships: the policy is the game's own, and an address only a real one.
    for (const char* placeholder :
         {".example", "example.com", "example.org", "example.net", ".invalid", ".test"})
        EXPECT_EQ(settings->privacyPolicyUrl.find(placeholder), std::string::npos)
            << settings->privacyPolicyUrl;
}

TEST(BuildSettings, AnEmptyPrivacyAddressMeansNone) {
    TempFolder folder;
    WriteBytes(folder / "settings.json",
               R"({"adAppKey": "85460dcd80e7a0f7ec4a6b1b1ee8ab1c4a3ed43a3d6c0d5b", "privacyPolicyUrl": "", )"
               R"("mainScene": "Main"})");
    std::string error;
    auto settings = engine::BuildSettings::Load(folder / "settings.json", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->privacyPolicyUrl, "");
}

TEST(BuildSettings, AFaultyFileIsRefusedNamingTheFileAndTheKey) {
    const std::string key = R"("adAppKey": "85460dcd80e7a0f7ec4a6b1b1ee8ab1c4a3ed43a3d6c0d5b")";
    const std::string url = R"("privacyPolicyUrl": "https://prism-relay.example/privacy")";
    const std::string scene = R"("mainScene": "Main")";
    struct Case {
        std::string text;
        std::string named; // what the message must name besides the file
    };
    // Apart from the array, each text is the three good members with one thing wrong, so the
    // message has just that to name. The app key is refused when it is missing, in capitals, one
    // character short or a number. The last case has all three members plus a key that differs
    // from "mainScene" only in case: an unknown key is an error and is not skipped over.
    const Case cases[] = {
        {"{" + key + ", " + url + ", " + scene, "JSON"},
        {"[]", "object"},
        {"{" + url + ", " + scene + "}", "adAppKey"},
        {R"({"adAppKey": "85460DCD80E7A0F7EC4A6B1B1EE8AB1C4A3ED43A3D6C0D5B", )" + url + ", " + scene + "}",
         "adAppKey"},
        {R"({"adAppKey": "85460dcd80e7a0f7ec4a6b1b1ee8ab1c4a3ed43a3d6c0d5", )" + url + ", " + scene + "}",
         "adAppKey"},
        {R"({"adAppKey": 12, )" + url + ", " + scene + "}", "adAppKey"},
        {"{" + key + R"(, "privacyPolicyUrl": "ftp://prism-relay.example", )" + scene + "}",
         "privacyPolicyUrl"},
        {"{" + key + ", " + url + R"(, "mainScene": ""})", "mainScene"},
        {"{" + key + ", " + url + "}", "mainScene"},
        {"{" + key + ", " + url + ", " + scene + R"(, "mainscene": "X"})", "mainscene"},
    };
    TempFolder folder;
    const auto file = folder / "settings.json";
    for (const auto& [text, named] : cases) {
        WriteBytes(file, text);
        // Made anew for each case, so a message from the case before cannot satisfy the checks
        // below.
        std::string error;
        EXPECT_FALSE(engine::BuildSettings::Load(file, error)) << text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(named), std::string::npos) << error;
    }
    std::string error;
    // A file that is not there is refused like a faulty one; Load does not fall back on default
    // settings.
    EXPECT_FALSE(engine::BuildSettings::Load(folder / "missing.json", error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}
