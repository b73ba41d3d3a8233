/*
 * Checks that faults in JSON content are reported at the line and column where the offending text
 * begins. Expected places are not written as numbers: each case marks the spot in its text, and
 * Unmark takes the mark out and counts the position. The first test asks a parsed document
 * directly for the places of its values. The second sends broken texts through the readers of
 * scenes, templates, build lists, materials, sounds, songs and settings, and compares the start of
 * the first fault with the file, the place and the message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Song.h"
#include "engine/audio/SoundEffect.h"
#include "engine/content/JsonText.h"
#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/ContentLoader.h"
#include "engine/services/BuildSettings.h"
#include "tests/engine/scene/SceneTestTypes.h"
#include "tests/engine/scene/TempContent.h"

namespace {

using engine::JsonText;

// Cases write the text with this mark where the place that the message names begins.
constexpr std::string_view kMark = "‸";

struct Marked {
    std::string text;
    std::string place; // "LINE:COLUMN"
};

// Line and column count from 1, and the column counts bytes since the last newline. For " \n ‸{"
// the mark is at offset 3 and the newline at 1, so the place is 2:2. A byte order mark counts too:
// its three bytes and "[0, " put the 1 of that case at 1:8. Only the first mark is taken out, so a
// case holds exactly one.
Marked Unmark(std::string_view marked) {
    const std::size_t at = marked.find(kMark);
    EXPECT_NE(at, std::string_view::npos) << marked;
    std::string text(marked.substr(0, at));
    const std::size_t lineStart = text.rfind('\n');
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    const std::size_t column = lineStart == std::string::npos ? at + 1 : at - lineStart;
    text += marked.substr(at + kMark.size());
    return {text, std::to_string(line) + ":" + std::to_string(column)};
}

// The cases cover what could throw a count off: tabs, CRLF line ends, escaped keys, repeated keys
// and a byte order mark.
TEST(JsonText, PlacesEveryValueWhereItBegins) {
    struct Case {
        const char* what;
        std::string marked;
        // Has to return a reference into the document it is given, hence the explicit return types
        // of the lambdas: a copy would be another object, and Place knows only the document's own.
        std::function<const nlohmann::json&(const nlohmann::json&)> value;
    };
    // The 7 stands after 100000 brackets, so its place is 1:100001.
    const std::string deep = std::string(100000, '[') + "‸7" + std::string(100000, ']');
    const Case cases[] = {{"the root", " \n ‸{\"a\": 1}", [](const auto& root) -> const auto& {return root;
}
} // namespace
, {"a member on a later line", "{\"a\": 1,\n  \"b\":\t‸[true, null]}",
   [](const auto& root) -> const auto& {return root["b"];
}
}
, {"an element inside nested values", "{\"a\": [{}, {\"b\": [1, ‸\"two\"]}]}",
   [](const auto& root) -> const auto& {return root["a"][1]["b"][1];
}
}
, {"a member after a key written with escapes", "{\"k\\u0065y\\\"\": 1, \"next\": ‸-2.5e3}",
   [](const auto& root) -> const auto& {return root["next"];
}
}
, {"a key written twice: the value that counts", "{\"a\": {\"b\": [1]},\r\n \"a\": {\"b\": ‸2}}",
   [](const auto& root) -> const auto& {return root["a"]["b"];
}
}
, {"after a byte order mark", "\xEF\xBB\xBF[0, ‸1]", [](const auto& root) -> const auto& {return root[1];
}
}
, {"nested deeper than a stack would go", deep,
   [](const auto& root) -> const auto& {const nlohmann::json* value = &root;
// Goes down in a loop, since a recursive walk of 100000 levels could itself run out of stack.
while (value->is_array())
    value = &(*value)[0];
return *value;
}
}
,
}
;
for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Marked marked = Unmark(c.marked);
    std::string error;
    const auto document = JsonText::Parse("f.json", marked.text, error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->Place(c.value(document->Root())), "f.json:" + marked.place);
}
std::string error;
const auto document = JsonText::Parse("f.json", "{\"a\": 2}", error);
ASSERT_TRUE(document);
// Equals the document's own "a", so this shows that a place belongs to the object in the tree and
// not to what it holds; the answer is then the bare file name.
const nlohmann::json elsewhere = 2;
EXPECT_EQ(document->Place(elsewhere), "f.json") << "a value from outside the file has no place in it";
}

// One kind of content file: reads `text` as that kind, named `file`, and gives its faults.
using Reader = std::function<std::vector<std::string>(const std::string& text, std::string& file)>;

// Gives every kind of file the same Reader shape, so that one table can hold them all. The readers
// made by Scene, BuildList, Material and Settings capture the fixture and must not outlive it.
class EveryFileKind : public testing::Test {
protected:
    // The build list case with an unknown key lists this scene; without the file, a missing-file
    // fault could come first.
    void SetUp() override { content.Write("scenes/Main.json", R"({"objects": []})"); }

    // Reads the text from memory under a made-up name. World and loader are new on each call, so
    // objects of one case cannot meet those of the next.
    Reader Scene(bool isTemplate) {
        return [this, isTemplate](const std::string& text, std::string& file) {
            file = "scenes/bad.json";
            engine::World world;
            engine::ContentLoader loader(world, context, content.Root());
            return (isTemplate ? loader.PrepareTemplateText(file, text) : loader.PrepareSceneText(file, text))
                .errors;
        };
    }
    // The parsed list is dropped, as only the faults matter. The content folder is still needed,
    // because the files a list names are looked up in it.
    Reader BuildList() {
        return [this](const std::string& text, std::string& file) {
            file = "build.json";
            std::vector<std::string> errors;
            engine::BuildList::Parse(engine::ContentRoot(content.Root()), file, text, errors);
            return errors;
        };
    }
    // Find reads from disk, so the text is written first, and the expected name is the full path.
    // The library is new on each call because several cases reuse the name "materials/bad". The
    // return type is spelled out since neither {} nor {error} lets a lambda deduce one.
    Reader Material() {
        return [this](const std::string& text, std::string& file) -> std::vector<std::string> {
            content.Write("materials/bad.json", text);
            file = (content.Root() / "materials/bad.json").string();
            std::string error;
            engine::MaterialLibrary materials;
            if (materials.Find("materials/bad", content.Root(), nullptr, error)) return {};
            return {error};
        };
    }
    // Fits any type with a static Parse that takes text, file name and error and whose result
    // tests as true on success. It touches no folder, so it can be static.
    template <typename Description> static Reader Sound() {
        return [](const std::string& text, std::string& file) -> std::vector<std::string> {
            file = "sounds/bad.json";
            std::string error;
            if (Description::Parse(text, file, error)) return {};
            return {error};
        };
    }
    // Load takes a path, so this goes through a real file as Material does, and success likewise
    // gives an empty list.
    Reader Settings() {
        return [this](const std::string& text, std::string& file) -> std::vector<std::string> {
            content.Write("settings.json", text);
            file = (content.Root() / "settings.json").string();
            std::string error;
            if (engine::BuildSettings::Load(file, error)) return {};
            return {error};
        };
    }

    scenetest::TestContext context;
    scenetest::TempContent content;
};

TEST_F(EveryFileKind, EachFaultNamesTheFileLineAndColumnOfTheValueAtFault) {
    struct Case {
        const char* what;
        Reader read;
        std::string marked;
        std::string message; // what follows "FILE:LINE:COLUMN: "
    };
    // Members without braces, to be spliced into an object beside the key under test, so that
    // these two keys are not missing as well.
    const std::string settings = R"("privacyPolicyUrl": "https://example.org/privacy", "mainScene": "Main")";
    // Stops where the notes of "bell" belong, with four objects open: a case adds the notes,
    // closes three with "}}}", then adds the structure and the last brace. The line break inside
    // is part of the text, so notes marked right after it are at 2:27.
    const std::string song = R"({"tempo": 90, "instruments": {"bell": {}}, "patterns": {"a": {"beats": 2,
        "parts": {"bell": )";
    // An unknown key is marked at the key itself, a wrong value at the value, and a missing field
    // at the object that lacks it. Malformed text is marked at the token that cannot stand there.
    // Its message stops after the prefix, which leaves the parser's own wording open.
    const Case cases[] = {
        {"scene: malformed", Scene(false), "{\"objects\": [\n  {\"name\": \"A\",‸]}", "malformed JSON: "},
        {"scene: a field of the wrong type", Scene(false),
         "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Probe\", \"fields\": {\n"
         "    \"count\": ‸\"three\"}}]}]}",
         "A: Probe.count: expected an integer"},
        {"scene: an element of a list field", Scene(false),
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"counts": [1, ‸"x"]}}]}]})",
         "A: Probe.counts[1]: expected an integer"},
        {"scene: an unknown key", Scene(false), R"({"objects": [{"name": "A", ‸"postion": [0, 0, 0]}]})",
         "A: postion: unknown key"},
        {"scene: a reference to nothing", Scene(false),
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"target": {"object": ‸"A/C"}}}]}]})",
         "A: Probe.target: no object \"A/C\" in scenes/bad.json"},
        {"scene: a binding's argument", Scene(false),
         R"({"objects": [{"name": "A", "components": [{"type": "Receiver"}, {"type": "Probe", "fields": {
             "onClick": {"target": {"object": "A", "component": "Receiver"}, "operation": "SetCount", "argument": ‸"3"}}}]}]})",
         "A: Probe.onClick: Receiver.SetCount takes an integer argument"},
        {"template: an object's layer", Scene(true), R"({"object": {"name": "T", "layer": ‸32}})",
         "T: layer: expected an integer from 0 to 31"},
        {"template: given a scene", Scene(true), R"(‸{"objects": []})", "object: a template file is"},
        {"build list: a missing file", BuildList(),
         R"({"numbered": [{"name": "Main", "file": ‸"scenes/Gone.json"}]})",
         "numbered[0]: file \"scenes/Gone.json\": no such file"},
        {"build list: an unknown key", BuildList(),
         "{\"numbered\": [{\"name\": \"Main\", \"file\": \"scenes/Main.json\"}],\n ‸\"levels\": []}",
         "levels: unknown key"},
        {"build list: malformed", BuildList(), "{\"numbered\": [\n‸}", "malformed JSON: "},
        {"material: a colour", Material(), R"({"colors": {"_Color": ‸"#ff00zz"}})",
         "colors._Color: not a colour"},
        {"material: a number", Material(), R"({"floats": {"_Glow": ‸true}})", "floats._Glow: not a number"},
        {"sound: a number of the wrong type", Sound<engine::SoundEffect>(),
         "{\"layers\": [\n  {\"length\": ‸\"long\"}]}", "layers[0].length: must be a number"},
        {"sound: a missing field", Sound<engine::SoundEffect>(), R"(‸{"gain": 0.5})", "layers: missing"},
        {"sound: an unknown field", Sound<engine::SoundEffect>(),
         R"({"layers": [{"length": 0.1, ‸"frequncy": 300}]})", "layers[0].frequncy: unknown field"},
        {"sound: malformed", Sound<engine::SoundEffect>(), R"({"layers": [‸})", "malformed JSON: "},
        {"song: a number out of range", Sound<engine::Song>(), R"({"tempo": ‸500, "instruments": {}})",
         "tempo: must be between 20 and 300, not 500"},
        {"song: a line of notes", Sound<engine::Song>(), song + R"(‸"A4/1 H4/1"}}}, "structure": ["a"]})",
         "patterns.a.parts.bell: note 2 \"H4/1\": \"H4\" is not a note (like A4, C#5 or Eb3) or r"},
        {"song: a pattern that is not there", Sound<engine::Song>(),
         song + R"("A4/2"}}}, "structure": ["a", ‸"b"]})", "structure[1]: no pattern named \"b\""},
        {"settings: a key of the wrong type", Settings(), "{\"adAppKey\": ‸12, " + settings + "}",
         "the key \"adAppKey\" must be 48 lowercase hexadecimal digits"},
        {"settings: an unknown key", Settings(),
         R"({"adAppKey": "85460dcd80e7a0f7ec4a6b1b1ee8ab1c4a3ed43a3d6c0d5b", )" + settings +
             ", ‸\"mainscene\": \"X\"}",
         "the key \"mainscene\" is not a build setting"},
        {"settings: malformed", Settings(), "{\"adAppKey\": ‸,}", "malformed JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Marked marked = Unmark(c.marked);
        std::string file;
        // Fills in the file name as well, so it has to run before the expected text is put
        // together.
        const std::vector<std::string> errors = c.read(marked.text, file);
        // Ends the test here if the text was accepted, since front() on an empty list is
        // undefined.
        ASSERT_FALSE(errors.empty());
        const std::string expected = file + ":" + marked.place + ": " + c.message;
        // Compares only the first fault, and only as far as the expected text goes. The layer case
        // must begin "scenes/bad.json:1:35: T: layer: expected". A message shorter than that fails
        // the comparison, as substr stops at its end.
        EXPECT_EQ(errors.front().substr(0, expected.size()), expected);
    }
}

} // namespace
