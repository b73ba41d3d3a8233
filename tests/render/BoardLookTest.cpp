// The board as a player sees it, drawn on the offscreen GL driver and read back at the projected
// places of its signs: the colours' marks on top of every piece, the target's ring grey before
// its beam arrives and white once it has, and floor between two neighbouring pieces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <glm/gtc/constants.hpp>
#include <stb_image.h>

#include "app/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    // A screen point (origin bottom-left) as r, g, b in 0..255.
    glm::vec3 At(glm::vec2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Image Read(const fs::path& file) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4);
    if (data) image.pixels.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

// The shown object whose name starts with `stem`: the pool numbers the pieces it places.
engine::SceneObject* FindShown(const engine::World& world, std::string_view stem) {
    engine::SceneObject* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!found && object.ActiveInHierarchy() && object.GetName().starts_with(stem)) found = &object;
    });
    return found;
}

app::Options LevelRun(const fs::path& data) {
    app::Options options;
    options.seed = 1;    // the same mist, light colour and entrance in every run
    options.scene = "6"; // two green pieces side by side, a red block, an emitter and a target
    options.dataDir = data.string();
    return options;
}

// The largest of each channel over points round a ring lying flat at `centre`.
glm::vec3 BrightestOnRing(const Image& image, const engine::Camera& camera, const engine::Screen& screen,
                          glm::vec3 centre, float radius) {
    glm::vec3 brightest(0.0f);
    for (int i = 0; i < 48; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 48.0f;
        const glm::vec3 at = centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
        brightest = glm::max(brightest, image.At(glm::vec2(camera.WorldToScreenPoint(at, screen))));
    }
    return brightest;
}

TEST(WholeGameBoardLook, MarksRingsAndFloorReadOnTheDrawnBoard) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render_test::KeepGlDriverLoaded();
    TempFolder data;
    const fs::path start = data.Path() / "start.png", solved = data.Path() / "solved.png";

    app::Options first = LevelRun(data.Path() / "first");
    first.frames = 150;
    first.screenshot = start.string();
    app::Application run(first);
    ASSERT_EQ(run.Run(), 0);
    engine::World& world = run.GetWorld();
    const engine::Camera* camera = engine::Camera::Main(world);
    const engine::Screen* screen = world.GetService<engine::Screen>();
    ASSERT_TRUE(camera && screen);
    const Image before = Read(start);
    ASSERT_GT(before.width, 0);
    auto pixel = [&](const Image& image, glm::vec3 at) {
        return image.At(glm::vec2(camera->WorldToScreenPoint(at, *screen)));
    };

    // Each piece's mark shows its colour, bright, on top of the piece.
    struct Piece {
        const char* name;
        int channel; // the colour's dominant channel
    };
    for (const Piece& piece :
         {Piece{"Start_g", 1}, Piece{"End_g", 1}, Piece{"Block_2_g", 1}, Piece{"Block_2_r", 0}}) {
        engine::SceneObject* object = FindShown(world, piece.name);
        ASSERT_NE(object, nullptr) << piece.name;
        engine::SceneObject* mark = object->FindChild("Mark");
        ASSERT_NE(mark, nullptr) << piece.name;
        const glm::vec3 colour = pixel(before, mark->Position());
        EXPECT_GT(colour[piece.channel], 200.0f) << piece.name;
        EXPECT_GT(colour[piece.channel], colour[(piece.channel + 1) % 3] + 120.0f) << piece.name;
    }

    // Floor, not a piece, shows between the target and the block beside it.
    const glm::vec3 target = world.Find("End_g")->Position(),
                    block = FindShown(world, "Block_2_g")->Position();
    const glm::vec3 between =
        pixel(before, glm::vec3((target.x + block.x) / 2, 0.0f, (target.z + block.z) / 2));
    EXPECT_GT(between.b, between.g) << "floor is blue-grey, the pieces green";

    // The target's ring: grey while no beam reaches it, white once the solution lit it.
    const glm::vec3 ring = world.Find("End_g")->FindChild("Indicator")->Position();
    const float radius = 0.8f * 0.5f * 0.91f; // the middle of the ring's band
    const glm::vec3 grey = BrightestOnRing(before, *camera, *screen, ring, radius);
    EXPECT_LT(grey.r, 235.0f);
    EXPECT_LT(std::abs(grey.r - grey.b), 80.0f) << "grey, not the piece's colour";

    app::Options second = LevelRun(data.Path() / "second");
    second.autoplay = true;
    second.frames = 60 * 60;
    second.solvedShot = solved.string();
    app::Application solving(second);
    ASSERT_EQ(solving.Run(), 0);
    // Framed as that run left it: the first run's board made room for its first-meeting card.
    const engine::Camera* solvedCamera = engine::Camera::Main(solving.GetWorld());
    ASSERT_NE(solvedCamera, nullptr);
    const glm::vec3 white = BrightestOnRing(Read(solved), *solvedCamera, *screen, ring, radius);
    EXPECT_GT(glm::min(white.r, glm::min(white.g, white.b)), 235.0f) << "lit: white";
}

} // namespace
