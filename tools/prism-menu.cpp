// Writes the main scene from its authored frame and the build list: one level tile for each level
// of the build list, twelve to a page, so that adding a level needs no hand edit of the scene.
//   prism-menu CONTENT           writes CONTENT/scenes/Main.json
//   prism-menu --check CONTENT   exits 1 when the committed scene differs from what it would write
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/ToolUsage.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Both scene paths are relative to the content folder given on the command line. kPagesPath serves
// twice: to find the object that takes the pages, and as the prefix of the references by which
// MainMenu names them.
constexpr std::string_view kFrame = "scenes/MainFrame.json";
constexpr std::string_view kScene = "scenes/Main.json";
constexpr std::string_view kPagesPath = "Canvas/SelectLevel/SelectLevelBody/Pages";
constexpr int kColumns = 4, kRows = 3, kTilesPerPage = kColumns * kRows;
// With the gap, tiles repeat every 240 across and 250 down, so a full page takes 4 * 220 + 3 * 20
// = 940 by 3 * 230 + 2 * 20 = 730.
constexpr float kTileWidth = 220, kTileHeight = 230, kGap = 20;

// The one anchor fills both anchorMin and anchorMax, pinning the rectangle to a single point of
// its parent; Stretch sets the two apart to span the parent.
Json Rect(Json anchor, Json pivot, Json size) {
    return {
        {"type", "RectTransform"},
        {"fields", {{"anchorMin", anchor}, {"anchorMax", anchor}, {"pivot", pivot}, {"sizeDelta", size}}}};
}

Json Stretch(Json inset) {
    return {{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 0.5}}, {"sizeDelta", inset}}}};
}

Json Text(std::string_view text, float size, std::string_view colour, int alignment = 4) {
    return {{"type", "Text"},
            {"fields", {{"text", text}, {"fontSize", size}, {"color", colour}, {"alignment", alignment}}}};
}

// A null position leaves the key out altogether. Keys keep the order in which they are added,
// which matters because --check compares text.
Json Object(std::string_view name, Json components, Json position = nullptr) {
    Json object = {{"name", name}};
    if (!position.is_null()) object["position"] = position;
    object["components"] = std::move(components);
    return object;
}

// One row of the tile's card: its icon and its value, written by the tile when there is one.
Json Row(std::string_view name, float y, std::string_view icon, std::string_view value) {
    // Tile places its three rows 36 apart (-62, -98, -134), which is the row height, so they meet
    // without a gap.
    Json row = Object(name, {Rect({0.5, 1}, {0.5, 1}, {176, 36}), Text(value, 26, "#eef2ff", 5)}, {0, y, 0});
    row["children"] = {Object("Icon", {Rect({0, 0.5}, {0, 0.5}, {40, 36}), Text(icon, 26, "#a7b3d6", 3)})};
    return row;
}

// The tile's children by index: 0 badge, 1 title, 2 card, 3 the title's sheen, 4 the card's
// rule, 5 time, 6 hints, 7 attempts, 8 state label. The title lies on the tile's own colour above the
// card; the badge stands out over the tile's corner.
Json Tile(int level, int indexOnPage) {
    // The index counts from 0 within the page, row by row. Index 6 gives column 2, row 1, and so
    // the position (480, -250).
    const int column = indexOnPage % kColumns, row = indexOnPage / kColumns;
    const std::string name = "level_" + std::to_string(level);
    Json tile = Object(name,
                       {Rect({0, 1}, {0, 1}, {kTileWidth, kTileHeight}),
                        {{"type", "Image"}, {"fields", {{"color", "#80c8ff"}, {"cornerRadius", 28}}}},
                        {{"type", "Button"},
                         {"fields",
                          {{"onClick",
                            {{"target", {{"object", "MainMenu"}, {"component", "MainMenu"}}},
                             {"operation", "LoadLevel"},
                             {"argument", level}}}}}},
                        {{"type", "LevelTile"}, {"fields", {{"firstSprite", ""}, {"secondSprite", "flow"}}}}},
                       {column * (kTileWidth + kGap), -row * (kTileHeight + kGap), 0});
    // The title spans 4 to 54 below the tile's top. The card is 230 - 62 = 168 high and starts 7
    // above the bottom, so its top lies 55 below the tile's top, just clear of the title. A change
    // to one of these sizes needs the others checked.
    tile["children"] = {
        Object("Badge",
               {Rect({1, 1}, {0.5, 0.5}, {40, 40}), {{"type", "Image"}, {"fields", {{"cornerRadius", 20}}}}},
               {-4, -4, 0}),
        Object("Title", {Rect({0.5, 1}, {0.5, 1}, {200, 50}), Text("", 32, "#0b1222")}, {0, -4, 0}),
        Object("Card",
               {Rect({0.5, 0}, {0.5, 0}, {kTileWidth - 14, kTileHeight - 62}),
                {{"type", "Image"}, {"fields", {{"color", "#101626"}, {"cornerRadius", 22}}}}},
               {0, 7, 0}),
        Object("Sheen",
               {Rect({0.5, 1}, {0.5, 1}, {kTileWidth - 40, 3}),
                {{"type", "Image"}, {"fields", {{"color", "#ffffff40"}, {"cornerRadius", 1.5}}}}},
               {0, -5, 0}),
        Object("Rule",
               {Rect({0.5, 0}, {0.5, 0}, {180, 2}), {{"type", "Image"}, {"fields", {{"color", "#2c3758"}}}}},
               {0, 44, 0}),
        Row("Time", -62, "◷", "—"),
        Row("Hints", -98, "?", "0"),
        Row("Attempts", -134, "↻", "0"),
        Object("State", {Rect({0.5, 0}, {0.5, 0}, {196, 36}), Text("", 22, "#eef2ff")}, {0, 8, 0}),
    };
    return tile;
}

// Walks one name per level, first among the given objects and then among the children of the last
// match. The result points into the caller's tree, so it holds only while the lists and objects
// above it are not resized. An empty path or a missing name gives null; among siblings of the same
// name the last one wins.
Json* FindPath(Json& objects, std::string_view path) {
    Json* list = &objects;
    Json* found = nullptr;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        found = nullptr;
        for (Json& object : *list)
            if (object["name"] == name) found = &object;
        if (!found) return nullptr;
        // Without a slash the name was the last one, and the emptied path ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!path.empty()) {
            // Asked first because operator[] on a mutable object would add a null "children" key
            // to the tree.
            if (!found->contains("children")) return nullptr;
            list = &(*found)["children"];
        }
    }
    return found;
}

bool ReadJson(const fs::path& file, Json& json) {
    std::ifstream in(file);
    if (!in) {
        std::cerr << file.string() << ": cannot be read\n";
        return false;
    }
    // The false turns parse exceptions off, so malformed text comes back as a discarded value.
    json = Json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        std::cerr << file.string() << ": malformed JSON\n";
        return false;
    }
    return true;
}

// The scene as it should be, or null on a fault (reported).
Json MainScene(const fs::path& content) {
    Json list, frame;
    if (!ReadJson(content / "build.json", list) || !ReadJson(content / kFrame, frame)) return nullptr;
    // Entry 0 of the numbered list gets no tile, hence the minus one: 15 entries make levels 1 to
    // 14. An empty list gives -1, and the loop below then makes no page.
    const int levels = static_cast<int>(list["numbered"].size()) - 1;
    Json* pagesObject = FindPath(frame["objects"], kPagesPath);
    Json* menu = FindPath(frame["objects"], "MainMenu");
    if (!pagesObject || !menu) {
        std::cerr << (content / kFrame).string() << ": no " << kPagesPath << " or MainMenu object\n";
        return nullptr;
    }
    // Made as arrays from the start, so that with no levels they are written as [] and not as
    // null.
    Json pages = Json::array(), references = Json::array();
    // With 14 levels, page 1 holds levels 1 to 12 and page 2 starts at 13 and holds two tiles.
    for (int first = 1, page = 1; first <= levels; first += kTilesPerPage, ++page) {
        const std::string name = "Page" + std::to_string(page);
        Json tiles = Json::array();
        for (int level = first; level <= levels && level < first + kTilesPerPage; ++level)
            tiles.push_back(Tile(level, level - first));
        Json object = Object(name, {Stretch({0, 0})});
        object["children"] = std::move(tiles);
        pages.push_back(std::move(object));
        // This path must match the page's name and its place under kPagesPath, so a renamed page
        // has to change in both.
        references.push_back({{"object", std::string(kPagesPath) + "/" + name}});
    }
    (*pagesObject)["children"] = std::move(pages);
    // The references are moved out, so this counts on a single MainMenu component in the object.
    for (Json& component : (*menu)["components"])
        if (component["type"] == "MainMenu") component["fields"]["pages"] = std::move(references);
    return frame;
}

// Checking and writing both go through here, so they agree on indent, final newline and the icons,
// which stay as UTF-8 and are not escaped.
std::string Written(const Json& scene) {
    return scene.dump(2, ' ', false) + "\n";
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    if (auto end = tools::AnswerUsage(argc, argv,
                                      "usage: prism-menu CONTENT           write CONTENT/scenes/Main.json\n"
                                      "       prism-menu --check CONTENT   exit 1 when the scene differs\n",
                                      tools::ContentArguments(argc, argv, check)))
        return *end;
    const fs::path content = argv[argc - 1];
    const Json scene = MainScene(content);
    if (scene.is_null()) return 1;
    const fs::path file = content / kScene;
    // The comparison is of exact text, so a change of spacing alone counts as a difference. A
    // scene file that cannot be opened reads as empty and so differs too.
    if (check) {
        std::ifstream in(file);
        std::stringstream committed;
        committed << in.rdbuf();
        if (committed.str() == Written(scene)) return 0;
        std::cerr << file.string() << " is not what prism-menu writes from the build list: run prism-menu "
                  << content.string() << "\n";
        return 1;
    }
    std::ofstream(file) << Written(scene);
    return 0;
}
