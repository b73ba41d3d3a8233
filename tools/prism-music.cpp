// Measures the level of every track's whole render, so that the game can stream its music at
// that level without rendering any of it first (engine/audio/TrackLoudness.h).
//   prism-music CONTENT           writes CONTENT/sounds/music/loudness.txt
//   prism-music --check CONTENT   exits 1 when the committed file differs from what it would write
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/TrackLoudness.h"
#include "tools/ToolUsage.h"

int main(int argc, char** argv) {
    bool check = false;
    if (auto end = tools::AnswerUsage(
            argc, argv,
            "usage: prism-music CONTENT           write CONTENT/sounds/music/loudness.txt\n"
            "       prism-music --check CONTENT   exit 1 when the file differs\n",
            tools::ContentArguments(argc, argv, check)))
        return *end;
    const std::filesystem::path content = argv[argc - 1];
    const std::filesystem::path music = content / "sounds" / "music";
    std::vector<std::string> errors;
    const std::string text = engine::TrackLoudness::Measure(music, errors);
    for (const std::string& error : errors)
        std::cerr << error << "\n";
    if (!errors.empty()) return 1;
    const std::filesystem::path file = music / engine::TrackLoudness::kFile;
    if (check) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream committed;
        committed << in.rdbuf();
        if (committed.str() == text) return 0;
        std::cerr << file.string() << " is not what prism-music measures from the tracks: run prism-music "
                  << content.string() << "\n";
        return 1;
    }
    std::ofstream(file, std::ios::binary) << text;
    return 0;
}
