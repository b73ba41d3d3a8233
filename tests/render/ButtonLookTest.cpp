// What a player's actions leave on the drawn board, read back from the offscreen GL driver at the
// projected places of the signs: a small board seen as it starts and again after a finger has
// tapped one rotate button, spent another (a block turned on it, then carried away) and covered
// a required cell.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "app/Application.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/Screenshot.h"
#include "game/interaction/RotateButton.h"
#include "game/level/LevelScene.h"
#include "game/rules/LevelFile.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/StoreKeys.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Rotate buttons at c3 (to be tapped) and e3 (to be spent), required cells at b2 (to be covered)
// and d2. The red beam never reaches the blue target, so the board stays unsolved and the
// finger keeps its say.
constexpr const char* kBoard = R"(title: Signs
par: 3
cells:
  . . # . #
  . * . * .
  # . . . #
pieces:
  emitter red east at a1
  target blue at e1
  relay red 2 at a3
  relay blue 2 at b3
  rotate forward at c3
  rotate forward at e3
solution:
  tap c3
  drag b3 e3
  drag a3 b2
)";

game::CellPosition At(const char* name) {
    return {name[0] - 'a', name[1] - '1'};
}

// Plays its taps and drags through the real pointer path once the level is ready.
class Finger : public engine::FrameSystem {
public:
    struct Action {
        const char* from;
        const char* to = nullptr; // none: a tap
        int pauseFrames = 4;      // before the next action
    };

    Finger(game::LevelDescription level, std::vector<Action> actions)
        : level_(std::move(level)), actions_(std::move(actions)) {}

    void Attach(engine::World& world, engine::InputSystem& input) {
        input.SetSource(&pointer_);
        world.AddSystem(*this);
    }

    void InputPhase(engine::World& world) override {
        const engine::Camera* camera = engine::Camera::Main(world);
        const auto* screen = world.GetService<engine::Screen>();
        if (queued_ || !camera || !screen || world.Store().GetString(game::key::Ready) != game::stored::Yes)
            return;
        queued_ = true;
        const glm::vec3 lift(0.0f, game::kPieceHeight, 0.0f);
        for (const Action& action : actions_) {
            const glm::vec3 from = game::CellCentre(level_, At(action.from));
            if (!action.to) {
                pointer_.PressOver(*camera, *screen, from);
                pointer_.Idle(2);
                pointer_.ReleaseOver(*camera, *screen, from);
            } else {
                const glm::vec3 to = game::CellCentre(level_, At(action.to));
                pointer_.PressOver(*camera, *screen, from + lift);
                for (int i = 0; i <= 8; ++i)
                    pointer_.MoveOver(*camera, *screen, glm::mix(from, to, i / 8.0f) + lift);
                pointer_.MoveOver(*camera, *screen, to + lift);
                pointer_.ReleaseOver(*camera, *screen, to + lift);
            }
            pointer_.Idle(action.pauseFrames);
        }
    }

private:
    game::LevelDescription level_;
    std::vector<Action> actions_;
    engine::ScriptedPointer pointer_;
    bool queued_ = false;
};

// One run of the board, kept with its last frame.
struct PlayedRun {
    std::unique_ptr<Finger> finger;
    std::unique_ptr<app::Application> app;
    engine::Bitmap image;

    engine::World& World() const { return app->GetWorld(); }
    glm::vec3 ColourAt(glm::vec3 world) const {
        const engine::Camera* camera = engine::Camera::Main(World());
        const glm::vec3 screen = camera->WorldToScreenPoint(world, *World().GetService<engine::Screen>());
        const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
        const int y = std::clamp(image.height - 1 - static_cast<int>(screen.y), 0, image.height - 1);
        const std::uint8_t* p = image.At(x, y);
        return glm::vec3(p[0], p[1], p[2]);
    }
    // The shown object whose name starts with `stem` standing on `cell`.
    engine::SceneObject* On(std::string_view stem, glm::vec3 cell) const {
        engine::SceneObject* found = nullptr;
        World().ForEachObject([&](engine::SceneObject& object) {
            const glm::vec3 at = object.Position();
            if (!found && object.ActiveInHierarchy() && object.GetName().starts_with(stem) &&
                std::abs(at.x - cell.x) < 0.3f && std::abs(at.z - cell.z) < 0.3f)
                found = &object;
        });
        return found;
    }
};

class BoardAfterPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        render_test::KeepGlDriverLoaded();
        folder_ = std::make_unique<TempFolder>();
        const fs::path file = folder_->Path() / "signs.level";
        std::ofstream(file) << kBoard;
        std::vector<std::string> errors;
        std::optional<game::LevelDescription> parsed = game::ParseLevel(kBoard, "signs.level", errors);
        ASSERT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
        level_ = *parsed;
        // The block on e3 turns for 0.9 s before it can be carried away again.
        start_ = Play(file, "start", {});
        played_ = Play(file, "played", {{"c3"}, {"b3", "e3", 80}, {"e3", "d3"}, {"a3", "b2", 30}});
    }
    static void TearDownTestSuite() {
        start_.reset();
        played_.reset();
        folder_.reset();
    }

    static std::unique_ptr<PlayedRun> Play(const fs::path& file, const char* name,
                                           std::vector<Finger::Action> actions) {
        auto run = std::make_unique<PlayedRun>();
        app::Options options;
        options.seed = 1; // the same mist, light colour and entrance in every run
        options.level = file.string();
        options.dataDir = (folder_->Path() / name).string();
        options.frames = 300;
        options.screenshot = (folder_->Path() / (std::string(name) + ".png")).string();
        run->finger = std::make_unique<Finger>(level_, std::move(actions));
        run->app = std::make_unique<app::Application>(options);
        Finger* finger = run->finger.get();
        run->app->onStart = [finger](engine::World& world, engine::InputSystem& input) {
            finger->Attach(world, input);
        };
        EXPECT_EQ(run->app->Run(), 0);
        if (run->app->Window()) run->image = engine::ReadPixels(run->app->Window()->Target());
        return run;
    }

    static glm::vec3 Cell(const char* name) { return game::CellCentre(level_, At(name)); }

    static inline std::unique_ptr<TempFolder> folder_;
    static inline game::LevelDescription level_;
    static inline std::unique_ptr<PlayedRun> start_, played_;
};

// Where round a rotate button's arrow the ring has its gap (the darkest stretch past the head),
// as the x of the arrow sprite's own frame: mirroring the arrow moves it to the other side.
float GapSide(const PlayedRun& run, glm::vec3 cell) {
    engine::SceneObject* button = run.On("Rotate_", cell);
    if (!button) return 0.0f;
    const glm::mat4 sprite = button->FindChild("Arrow")->LocalToWorld();
    constexpr int kSamples = 72;
    constexpr float kRadius = 0.41f; // the ring's middle, in the sprite's unit square
    std::vector<float> light(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kSamples;
        const glm::vec4 at = sprite * glm::vec4(kRadius * std::cos(angle), kRadius * std::sin(angle), 0, 1);
        light[i] = render_test::Luminance(run.ColourAt(glm::vec3(at)));
    }
    int darkest = 0;
    float least = 1e9f;
    for (int i = 0; i < kSamples; ++i) {
        const float sum = light[i] + light[(i + 1) % kSamples] + light[(i + 2) % kSamples];
        if (sum < least) least = sum, darkest = i + 1;
    }
    return std::cos(glm::two_pi<float>() * static_cast<float>(darkest) / kSamples);
}

// Points round a cell's middle at `radius`, at floor height.
template <class Visit> void Round(glm::vec3 centre, float radius, Visit visit) {
    for (int i = 0; i < 32; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 32.0f;
        visit(centre + radius * glm::vec3(std::cos(angle), 0.02f, std::sin(angle)));
    }
}

glm::vec3 BrightestRound(const PlayedRun& run, glm::vec3 centre, float radius) {
    glm::vec3 brightest(0.0f);
    Round(centre, radius, [&](glm::vec3 at) { brightest = glm::max(brightest, run.ColourAt(at)); });
    return brightest;
}

int WhiteRound(const PlayedRun& run, glm::vec3 centre, float radius) {
    int white = 0;
    Round(centre, radius, [&](glm::vec3 at) {
        const glm::vec3 c = run.ColourAt(at);
        white += glm::min(c.r, glm::min(c.g, c.b)) > 235.0f;
    });
    return white;
}

TEST_F(BoardAfterPlay, ATappedRotateButtonsArrowTurnsTheOtherWay) {
    const float before = GapSide(*start_, Cell("c3"));
    const float after = GapSide(*played_, Cell("c3"));
    EXPECT_GT(std::abs(before), 0.7f) << "the gap lies to one side of the arrow";
    EXPECT_LT(before * after, 0.0f) << "and on the other side after the tap: " << before << ", " << after;
}

TEST_F(BoardAfterPlay, ASpentRotateButtonIsDimmedAndLosesItsLiveMark) {
    const glm::vec3 live = BrightestRound(*start_, Cell("e3"), 0.35f);
    const glm::vec3 spent = BrightestRound(*played_, Cell("e3"), 0.35f);
    EXPECT_GT(render_test::Luminance(live), 200.0f) << "a live button's arrow is bright";
    EXPECT_LT(render_test::Luminance(spent), 0.5f * render_test::Luminance(live)) << "a spent one's is dim";
    const auto* button = played_->On("Rotate_", Cell("e3"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->GetComponent<game::RotateButton>()->liveMarker->ActiveSelf());
    EXPECT_TRUE(
        start_->On("Rotate_", Cell("e3"))->GetComponent<game::RotateButton>()->liveMarker->ActiveSelf());
}

TEST_F(BoardAfterPlay, ACoveredRequiredCellGlowsRoundItsPiece) {
    // Between the foot of the piece (0.4 from the middle) and the cell's edge: the empty cell's
    // border glows violet there, the covered one's whole rim white.
    ASSERT_NE(played_->On("Block_2_r", Cell("b2")), nullptr) << "the block stands on the cell";
    EXPECT_GE(WhiteRound(*played_, Cell("b2"), 0.45f), 8) << "covered";
    EXPECT_EQ(WhiteRound(*start_, Cell("b2"), 0.45f), 0) << "empty";
    EXPECT_EQ(WhiteRound(*played_, Cell("d2"), 0.45f), 0) << "the cell left empty";
}

} // namespace
