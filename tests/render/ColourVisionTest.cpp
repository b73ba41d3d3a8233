// Every shipped level at its start and solved, drawn at 1280x720 and seen as a player with
// protanopia, deuteranopia or tritanopia would see it (the Machado-Oliveira-Fernandes matrices at
// full severity, applied in linear RGB): any two colours on the board stay apart. Pieces are told
// apart by their marks, whose shapes differ and which show in the picture; beams by their colour,
// at least 20 apart in CIEDE2000 after the simulation, or else by a pattern along the beam that
// the picture shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Identity.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/beam/BeamFlow.h"
#include "game/interaction/FloorDetector.h"
#include "game/rules/LevelFile.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/StoreKeys.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempFolder.h"

namespace {

// [SECTION] Colour science

using Matrix = glm::mat3; // column-major: rows are written transposed below

struct Simulation {
    const char* name;
    Matrix toSeen;
};

Matrix Rows(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    return glm::transpose(Matrix(a, b, c));
}

const Simulation kSimulations[] = {
    {"protanopia", Rows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f},
                        {-0.003882f, -0.048116f, 1.051998f})},
    {"deuteranopia", Rows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f},
                          {-0.011820f, 0.042940f, 0.968881f})},
    {"tritanopia", Rows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f},
                        {0.004733f, 0.691367f, 0.303900f})},
};

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

glm::vec3 Linear(glm::vec3 srgb) {
    return {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)};
}

glm::vec3 Lab(glm::vec3 linear) {
    const glm::vec3 xyz =
        Rows({0.4124f, 0.3576f, 0.1805f}, {0.2126f, 0.7152f, 0.0722f}, {0.0193f, 0.1192f, 0.9505f}) * linear;
    const glm::vec3 white(0.95047f, 1.0f, 1.08883f);
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    const glm::vec3 r = xyz / white;
    return {116.0f * f(r.y) - 16.0f, 500.0f * (f(r.x) - f(r.y)), 200.0f * (f(r.y) - f(r.z))};
}

// CIEDE2000, as Sharma, Wu and Dalal give it.
double DeltaE2000(glm::vec3 lab1, glm::vec3 lab2) {
    constexpr double pi = 3.14159265358979323846;
    const auto rad = [&](double deg) { return deg * pi / 180.0; };
    const double c1 = std::hypot(lab1.y, lab1.z), c2 = std::hypot(lab2.y, lab2.z);
    const double cMean = (c1 + c2) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * lab1.y, a2 = (1.0 + g) * lab2.y;
    const double cp1 = std::hypot(a1, double(lab1.z)), cp2 = std::hypot(a2, double(lab2.z));
    const auto hue = [&](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        double h = std::atan2(b, a) * 180.0 / pi;
        return h < 0.0 ? h + 360.0 : h;
    };
    const double hp1 = hue(lab1.z, a1), hp2 = hue(lab2.z, a2);
    const double dL = lab2.x - lab1.x, dC = cp2 - cp1;
    double dh = 0.0;
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2.0));
    const double lMean = (lab1.x + lab2.x) / 2.0, cpMean = (cp1 + cp2) / 2.0;
    double hMean = hp1 + hp2;
    if (cp1 * cp2 != 0.0) {
        if (std::abs(hp1 - hp2) > 180.0) hMean += hMean < 360.0 ? 360.0 : -360.0;
        hMean /= 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(rad(hMean - 30.0)) + 0.24 * std::cos(rad(2.0 * hMean)) +
                     0.32 * std::cos(rad(3.0 * hMean + 6.0)) - 0.20 * std::cos(rad(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2));
    const double rc = 2.0 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + std::pow(25.0, 7)));
    const double sl = 1.0 + 0.015 * std::pow(lMean - 50.0, 2) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2));
    const double sc = 1.0 + 0.045 * cpMean, sh = 1.0 + 0.015 * cpMean * t;
    const double rt = -std::sin(rad(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

// An sRGB colour (0 to 1) as the simulation sees it, in Lab.
glm::vec3 SeenLab(glm::vec3 srgb, const Simulation* simulation) {
    glm::vec3 linear = Linear(srgb);
    if (simulation) linear = glm::clamp(simulation->toSeen * linear, glm::vec3(0.0f), glm::vec3(1.0f));
    return Lab(linear);
}

TEST(ColourScience, DeltaE2000MatchesSharmasPairs) {
    // Pairs 1, 7 and 17 of the paper's table of test data.
    const struct {
        glm::vec3 a, b;
        double expected;
    } pairs[] = {{{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425},
                 {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669},
                 {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492}};
    for (const auto& pair : pairs)
        EXPECT_NEAR(DeltaE2000(pair.a, pair.b), pair.expected, 1e-3);
}

// [SECTION] One drawn board

const game::Colour* ColourOf(glm::vec4 rgba) {
    for (const game::Colour& colour : game::kColours)
        if (glm::all(glm::lessThan(glm::abs(colour.rgba - rgba), glm::vec4(1e-3f)))) return &colour;
    return nullptr;
}

struct Drawn {
    std::unique_ptr<app::Application> run;
    engine::Bitmap image;

    engine::World& World() const { return run->GetWorld(); }
    // Pixel (y down) of a world point, or none off the picture.
    std::optional<glm::ivec2> Pixel(glm::vec3 world) const {
        const engine::Camera* camera = engine::Camera::Main(World());
        const glm::vec3 at = camera->WorldToScreenPoint(world, *World().GetService<engine::Screen>());
        const glm::ivec2 pixel(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
        if (at.z <= 0.0f || pixel.x < 0 || pixel.y < 0 || pixel.x >= image.width || pixel.y >= image.height)
            return std::nullopt;
        return pixel;
    }
};

// A shipped level drawn at its start (150 frames in, past the entrance) or at the moment its
// recorded solution solves it.
Drawn Draw(int scene, bool solved, const TempFolder& data) {
    Drawn drawn;
    app::Options options;
    options.headless = true;
    options.scene = std::to_string(scene);
    options.width = 1280;
    options.height = 720;
    options.dataDir = (data.Path() / (solved ? "solved" : "start")).string();
    if (solved) {
        options.autoplay = true;
        options.frames = 7200;
        options.solvedShot = (data.Path() / "solved.png").string();
    } else {
        options.frames = 150;
        options.screenshot = (data.Path() / "start.png").string();
        // The board as a player sees it once its first-meeting cards are met: it is the board
        // that is looked at here, not a card beside it.
        std::filesystem::create_directories(options.dataDir);
        engine::KeyValueStore store(std::make_unique<engine::SqliteStore>(
            engine::StoreFile(std::filesystem::path(options.dataDir)), app::kStoreMark));
        for (std::string_view mechanic : game::kMechanics)
            store.SetInt(game::key::PerMechanic(game::key::CardShown, mechanic), 1);
        store.Save();
    }
    drawn.run = std::make_unique<app::Application>(options);
    if (!drawn.run->Start()) return drawn;
    // A headless run opens its window for the one picture it takes: for the solved board, in the
    // frame that sees the level solved.
    while (drawn.run->Frame())
        if (solved && drawn.run->Window()) break;
    if (drawn.run->Window()) drawn.image = engine::ReadPixels(drawn.run->Window()->Target());
    return drawn;
}

// [SECTION] Beams

struct Beam {
    const game::Colour* colour;
    glm::vec3 median;             // the colour of its core, sRGB 0 to 1
    std::vector<float> luminance; // along it, every kStep, linear
};

constexpr float kStep = 0.02f; // world units between samples along a beam
constexpr float kEnds = 0.5f;  // left out at either end: the pieces there may stand in front

// The lit beams of the board long enough to be read, with what the picture shows along them.
std::vector<Beam> Beams(const Drawn& drawn) {
    std::vector<Beam> beams;
    drawn.World().ForEachObject([&](engine::SceneObject& object) {
        const auto* line = object.GetComponent<engine::LineRenderer>();
        if (!line || !object.ActiveInHierarchy() || !line->Enabled() ||
            !object.GetComponent<game::BeamFlow>())
            return;
        const game::Colour* colour = ColourOf(line->color);
        const glm::vec3 from = line->GetPosition(0), to = line->GetPosition(1);
        const float length = glm::distance(from, to);
        if (!colour || length < 2.0f * kEnds + 1.0f) return;
        Beam beam{colour, {}, {}};
        std::vector<glm::vec3> core;
        for (float along = kEnds; along <= length - kEnds; along += kStep) {
            const auto pixel = drawn.Pixel(glm::mix(from, to, along / length));
            if (!pixel) continue;
            const glm::vec3 c = render_test::ColorAt(drawn.image, *pixel);
            core.push_back(c);
            beam.luminance.push_back(glm::dot(Linear(c), glm::vec3(0.2126f, 0.7152f, 0.0722f)));
        }
        if (core.size() < static_cast<std::size_t>(1.0f / kStep)) return;
        // The colour of its lit stretches: a dashed or dotted beam's gaps do not count.
        std::vector<float> sorted = beam.luminance;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() * 6 / 10, sorted.end());
        const float lit = sorted[sorted.size() * 6 / 10];
        for (int channel = 0; channel < 3; ++channel) {
            std::vector<float> values;
            for (std::size_t k = 0; k < core.size(); ++k)
                if (beam.luminance[k] >= lit) values.push_back(core[k][channel]);
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            beam.median[channel] = values[values.size() / 2];
        }
        beams.push_back(std::move(beam));
    });
    return beams;
}

// The share of a beam's length that lies dark between its bright stretches: near 0 for a beam
// drawn whole, larger the shorter its lit stretches are. A pattern's gaps let less than a tenth
// of the light through, the flow's streaks along a whole beam never less than half; the beam's
// brightness is taken along all of it, so that a bright sign under one stretch does not make
// the rest look dark. Every pattern repeats within a world unit: the share is taken over each
// unit-long window and the middle one kept, so that a beam crossing a stretch changes only a few.
float GapShare(const Beam& beam) {
    std::vector<float> sorted = beam.luminance;
    std::sort(sorted.begin(), sorted.end());
    const float bright = sorted[sorted.size() * 85 / 100];
    const std::size_t window = static_cast<std::size_t>(1.0f / kStep);
    std::vector<float> shares;
    for (std::size_t start = 0; start + window <= beam.luminance.size(); start += window / 4) {
        const auto from = beam.luminance.begin() + static_cast<std::ptrdiff_t>(start);
        const auto dark = std::count_if(from, from + static_cast<std::ptrdiff_t>(window),
                                        [&](float y) { return y < 0.35f * bright; });
        shares.push_back(static_cast<float>(dark) / static_cast<float>(window));
    }
    std::nth_element(shares.begin(), shares.begin() + shares.size() / 2, shares.end());
    return shares[shares.size() / 2];
}

// Patterns a player can tell apart by how much of the beam is dark: whole, long dashes (a
// quarter dark), dashes (half), dots (three quarters).
int PatternClass(const Beam& beam) {
    const float gaps = GapShare(beam);
    return gaps < 0.12f ? 0 : gaps < 0.33f ? 1 : gaps < 0.55f ? 2 : 3;
}

// [SECTION] Marks

// Every colour mark the board shows, as the piece, button or spark it belongs to; a button with a
// piece standing on it shows that piece's mark instead of its own.
struct Mark {
    const game::Colour* colour;
    const engine::SceneObject* object;
};

std::vector<Mark> Marks(const Drawn& drawn) {
    std::vector<Mark> marks;
    drawn.World().ForEachObject([&](engine::SceneObject& object) {
        const auto* filter = object.GetComponent<engine::MeshFilter>();
        const auto* renderer = object.GetComponent<engine::MeshRenderer>();
        // The glows in the holes are drawn with the circle too; they are not marks.
        const bool named = object.GetName() == "Mark" || object.GetName() == "Live";
        if (!named || !filter || !renderer || !object.ActiveInHierarchy()) return;
        const engine::Material* material = renderer->DrawnMaterial();
        const game::Colour* colour = material ? ColourOf(material->GetColor("_Color")) : nullptr;
        if (!colour || filter->mesh != game::MarkMeshName(*colour)) return;
        const engine::SceneObject* parent = object.Parent();
        if (const auto* floor = parent ? parent->GetComponent<game::FloorDetector>() : nullptr)
            if (!floor->isEmpty) return;
        marks.push_back({colour, &object});
    });
    return marks;
}

// [SECTION] The check

struct Findings {
    std::map<std::string, double> smallest; // by simulation: the least distance of two beams' colours
    int beamPairs = 0, byPattern = 0, marks = 0;
};

void CheckBoard(const Drawn& drawn, const std::string& where, Findings& found) {
    ASSERT_GT(drawn.image.width, 0) << where << ": no picture";
    // Marks: the colours on the board have marks of different shapes, and each mark shows.
    const std::vector<Mark> marks = Marks(drawn);
    for (const Mark& a : marks)
        for (const Mark& b : marks)
            if (a.colour != b.colour) {
                EXPECT_NE(a.colour->mark, b.colour->mark) << where;
            }
    for (const Mark& mark : marks) {
        ++found.marks;
        const glm::vec3 centre = mark.object->Position();
        // The mark spans at least ten pixels, and the pixel at its middle shows its colour.
        const glm::vec3 side =
            mark.object->Rotation() * glm::vec3(game::kMarkMeshSize / 2, 0, 0) * mark.object->LossyScale().x;
        const auto middle = drawn.Pixel(centre), edge = drawn.Pixel(centre + side);
        ASSERT_TRUE(middle && edge) << where << ": " << mark.object->GetName() << " off the picture";
        EXPECT_GE(2.0f * glm::length(glm::vec2(*edge - *middle)), 10.0f)
            << where << ": the mark of " << mark.object->Parent()->GetName() << " is too small";
        // Nearer its own colour than any other, and bright: not the dark body of a piece of
        // that colour in front of it.
        const glm::vec3 seen = Lab(Linear(render_test::ColorAt(drawn.image, *middle)));
        const game::Colour* nearest = nullptr;
        double least = 1e9;
        for (const game::Colour& colour : game::kColours)
            if (const double d = DeltaE2000(seen, Lab(Linear(glm::vec3(colour.rgba)))); d < least)
                least = d, nearest = &colour;
        const std::string name = mark.object->Parent()->GetName();
        EXPECT_EQ(nearest, mark.colour) << where << ": the mark of " << name << " is hidden";
        EXPECT_GT(seen.x, 0.75f * Lab(Linear(glm::vec3(mark.colour->rgba))).x)
            << where << ": the mark of " << name << " is hidden";
    }
    // Beams: by colour after each simulation, or else by their patterns.
    const std::vector<Beam> beams = Beams(drawn);
    for (std::size_t i = 0; i < beams.size(); ++i)
        for (std::size_t j = i + 1; j < beams.size(); ++j) {
            if (beams[i].colour == beams[j].colour) continue;
            ++found.beamPairs;
            const bool patterned = PatternClass(beams[i]) != PatternClass(beams[j]);
            found.byPattern += patterned;
            for (const Simulation& simulation : kSimulations) {
                const double distance =
                    DeltaE2000(SeenLab(beams[i].median, &simulation), SeenLab(beams[j].median, &simulation));
                double& least = found.smallest.try_emplace(simulation.name, 1e9).first->second;
                least = std::min(least, distance);
                EXPECT_TRUE(distance >= 20.0 || patterned)
                    << where << ", " << simulation.name << ": " << beams[i].colour->word << " and "
                    << beams[j].colour->word << " beams are " << distance
                    << " apart and drawn alike (dark share " << GapShare(beams[i]) << " and "
                    << GapShare(beams[j]) << ")";
            }
        }
}

TEST(ColourVision, EveryTwoColoursOnEveryBoardStayApartForEveryKindOfColourBlindness) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render_test::KeepGlDriverLoaded();
    Findings found;
    for (const support::ShippedLevel& level : support::ShippedLevels())
        for (bool solved : {false, true}) {
            TempFolder data;
            const Drawn drawn = Draw(level.buildIndex, solved, data);
            CheckBoard(drawn, level.file + (solved ? " solved" : " at start"), found);
        }
    EXPECT_GT(found.marks, 0);
    EXPECT_GT(found.beamPairs, 0);
    for (const auto& [simulation, least] : found.smallest)
        std::printf("%s: beams of two colours at least %.1f apart (CIEDE2000)\n", simulation.c_str(), least);
    std::printf("%d pairs of beams, %d of them told apart by their patterns; %d marks\n", found.beamPairs,
                found.byPattern, found.marks);
}

} // namespace
