/*
 * Checks the order in which sources for the data directory are tried: the flag, the game's own
 * variable, XDG_DATA_HOME, then HOME. Each row gives a flag, a map served through a lookup lambda
 * in place of the environment, and the path expected.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/store/DataDirectory.h"

namespace {

struct DataDirectoryCase {
    const char* flag;
    std::map<std::string, std::string> environment;
    const char* expected;
};

class DataDirectoryPrecedence : public testing::TestWithParam<DataDirectoryCase> {};

} // namespace

TEST_P(DataDirectoryPrecedence, TakesTheFirstSourceThatIsSet) {
    const auto& environment = GetParam().environment;
    // A missing variable reads as an empty string, so unset and set-to-empty look alike to the
    // resolver.
    auto lookup = [&](const char* name) {
        auto value = environment.find(name);
        return value == environment.end() ? std::string() : value->second;
    };
    EXPECT_EQ(engine::ResolveDataDirectory(GetParam().flag, {"game", "GAME_DATA_DIR"}, lookup),
              std::filesystem::path(GetParam().expected));
}

const std::map<std::string, std::string> All = {
    {"GAME_DATA_DIR", "/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}};

// The flag and GAME_DATA_DIR are taken as they stand, while the XDG and HOME paths get the name
// "game" appended. A relative XDG_DATA_HOME is passed over, and with no source at all the path is
// empty.
INSTANTIATE_TEST_SUITE_P(
    DataDirectory, DataDirectoryPrecedence,
    testing::Values(DataDirectoryCase{"/flag", All, "/flag"}, DataDirectoryCase{"saves", All, "saves"},
                    DataDirectoryCase{"", All, "/own"},
                    DataDirectoryCase{
                        "", {{"GAME_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}}, "/xdg/game"},
                    DataDirectoryCase{
                        "", {{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/h"}}, "/h/.local/share/game"},
                    DataDirectoryCase{"", {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/game"},
                    DataDirectoryCase{"", {}, ""}));
