// What a player's actions leave on the drawn board, read back from the offscreen GL driver at the
// projected places of the signs: a small board seen as it starts and again after a finger has
// tapped one rotate button, spent another (a block turned on it, then carried away) and covered
// a required cell; and which way a rotate button's arrow turns, read from the picture at every
// viewpoint and held against the turn of the piece dropped on it.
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
#include "engine/core/EulerAngles.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/Screenshot.h"
#include "game/control/ViewTurns.h"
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

    // From `viewpoint` (one of the view turns' four) when given, else from where the level starts.
    Finger(game::LevelDescription level, std::vector<Action> actions, int viewpoint = -1)
        : level_(std::move(level)), actions_(std::move(actions)), viewpoint_(viewpoint) {}

    void Attach(engine::World& world, engine::InputSystem& input) {
        input.SetSource(&pointer_);
        world.AddSystem(*this);
    }

    void InputPhase(engine::World& world) override {
        const engine::Camera* camera = engine::Camera::Main(world);
        const auto* screen = world.GetService<engine::Screen>();
        if (queued_ || !camera || !screen || world.Store().GetString(game::key::Ready) != game::stored::Yes)
            return;
        if (viewpoint_ >= 0) {
            // The framing fits the lens to the new pose in this frame's step; the finger aims by the
            // next frame's picture.
            const auto& pose = game::ViewTurns::kViewpoints[viewpoint_];
            camera->Owner().SetPosition(pose.position);
            camera->Owner().SetRotation(engine::QuatFromEuler(pose.rotation));
            viewpoint_ = -1;
            return;
        }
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
    int viewpoint_;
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

// A board written to a level file, and runs of it played by a finger.
class PlayedBoard {
public:
    explicit PlayedBoard(const char* text) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        render_test::KeepGlDriverLoaded();
        file_ = folder_.Path() / "board.level";
        std::ofstream(file_) << text;
        std::vector<std::string> errors;
        std::optional<game::LevelDescription> parsed = game::ParseLevel(text, "board.level", errors);
        EXPECT_TRUE(parsed) << (errors.empty() ? "" : errors.front());
        if (parsed) level_ = *parsed;
    }

    // Headless, the run draws nothing and keeps no picture.
    std::unique_ptr<PlayedRun> Play(const std::string& name, std::vector<Finger::Action> actions,
                                    int viewpoint = -1, long frames = 300, bool headless = false) const {
        auto run = std::make_unique<PlayedRun>();
        app::Options options;
        options.seed = 1; // the same mist, light colour and entrance in every run
        options.level = file_.string();
        options.dataDir = (folder_.Path() / name).string();
        options.frames = frames;
        options.headless = headless;
        if (!headless) options.screenshot = (folder_.Path() / (name + ".png")).string();
        run->finger = std::make_unique<Finger>(level_, std::move(actions), viewpoint);
        run->app = std::make_unique<app::Application>(options);
        Finger* finger = run->finger.get();
        run->app->onStart = [finger](engine::World& world, engine::InputSystem& input) {
            finger->Attach(world, input);
        };
        EXPECT_EQ(run->app->Run(), 0);
        if (run->app->Window()) run->image = engine::ReadPixels(run->app->Window()->Target());
        return run;
    }

    glm::vec3 Cell(const char* name) const { return game::CellCentre(level_, At(name)); }

private:
    TempFolder folder_;
    fs::path file_;
    game::LevelDescription level_;
};

class BoardAfterPlay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        board_ = std::make_unique<PlayedBoard>(kBoard);
        // The block on e3 turns for 0.9 s before it can be carried away again.
        start_ = board_->Play("start", {});
        played_ = board_->Play("played", {{"c3"}, {"b3", "e3", 80}, {"e3", "d3"}, {"a3", "b2", 30}});
    }
    static void TearDownTestSuite() {
        start_.reset();
        played_.reset();
        board_.reset();
    }

    static glm::vec3 Cell(const char* name) { return board_->Cell(name); }

    static inline std::unique_ptr<PlayedBoard> board_;
    static inline std::unique_ptr<PlayedRun> start_, played_;
};

// [SECTION] Which way a rotate button's arrow turns, read from the picture

// The arrow image's geometry in the sprite's unit square (the image is twice as wide): the
// shaft's middle line and its half width. The head is 2.6 times as wide as the shaft.
constexpr float kArrowRadius = (1.0f - 1.3f * 0.2f - 2.0f / 128.0f) / 2.0f;
constexpr float kShaftHalf = 0.05f;

// The screen position of a world point, in pixels with y down as in the picture.
glm::vec2 OnScreen(const PlayedRun& run, glm::vec3 world) {
    const engine::Camera* camera = engine::Camera::Main(run.World());
    const glm::vec3 at = camera->WorldToScreenPoint(world, *run.World().GetService<engine::Screen>());
    return {at.x, static_cast<float>(run.image.height - 1) - at.y};
}

// +1 when going from `a` to `b` round `centre` turns clockwise on the screen, -1 otherwise.
int ScreenTurn(glm::vec2 centre, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 u = a - centre, v = b - centre;
    return u.x * v.y - u.y * v.x > 0.0f ? 1 : -1;
}

// The turn that the arrow on the button standing on `cell` shows on the screen: +1 clockwise, -1
// counter-clockwise, 0 when the picture holds no arrow. Round the arrow's middle line the test
// measures how wide the lit band is at each angle: the gap is the longest unlit stretch, the head
// the stretch at least half as wide again as the shaft, and the arrow points from the shaft
// through its head into the gap.
int ArrowTurn(const PlayedRun& run, glm::vec3 cell) {
    engine::SceneObject* button = run.On("Rotate_", cell);
    if (!button || run.image.width == 0) return 0;
    const glm::mat4 sprite = button->FindChild("Arrow")->LocalToWorld();
    const auto world = [&](float angle, float radius) {
        return glm::vec3(sprite * glm::vec4(radius * std::cos(angle), radius * std::sin(angle), 0, 1));
    };
    constexpr int kAngles = 120, kAcross = 17;
    std::vector<int> width(kAngles);
    for (int i = 0; i < kAngles; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / kAngles;
        for (int k = 0; k < kAcross; ++k) {
            const float radius = kArrowRadius + 2.4f * kShaftHalf * (2.0f * k / (kAcross - 1) - 1.0f);
            width[i] += render_test::Luminance(run.ColourAt(world(angle, radius))) > 150.0f;
        }
    }
    // The gap: the longest circular run of unlit angles.
    int gapStart = -1, gapLength = 0;
    for (int i = 0; i < kAngles; ++i) {
        int length = 0;
        while (length < kAngles && width[(i + length) % kAngles] == 0)
            ++length;
        if (length > gapLength) gapLength = length, gapStart = i;
    }
    if (gapLength < kAngles / 20 || gapLength > kAngles / 2) return 0;
    std::vector<int> lit;
    for (int w : width)
        if (w > 0) lit.push_back(w);
    std::nth_element(lit.begin(), lit.begin() + lit.size() / 2, lit.end());
    const int shaft = lit[lit.size() / 2];
    // Where the head lies, as a circular mean of its angles.
    glm::vec2 head(0.0f);
    for (int i = 0; i < kAngles; ++i)
        if (2 * width[i] >= 3 * shaft) {
            const float angle = glm::two_pi<float>() * static_cast<float>(i) / kAngles;
            head += glm::vec2(std::cos(angle), std::sin(angle));
        }
    if (glm::length(head) < 1e-3f) return 0;
    const auto along = [&](int i) {
        const float angle = glm::two_pi<float>() * static_cast<float>((i + kAngles) % kAngles) / kAngles;
        return glm::vec2(std::cos(angle), std::sin(angle));
    };
    // The head ends the shaft either where the angles run into the gap or where they leave it.
    const bool headBeforeGap =
        glm::dot(head, along(gapStart - 1)) > glm::dot(head, along(gapStart + gapLength));
    const glm::vec2 centre = OnScreen(run, world(0.0f, 0.0f));
    const int rising = ScreenTurn(centre, OnScreen(run, world(0.0f, kArrowRadius)),
                                  OnScreen(run, world(0.3f, kArrowRadius)));
    return headBeforeGap ? rising : -rising;
}

// The turn a piece made, from `before` to `after`, as the picture of `seen` shows it round `cell`.
int PieceTurn(const PlayedRun& seen, glm::vec3 cell, glm::quat before, glm::quat after) {
    const glm::vec3 side(0.4f, 0.0f, 0.0f);
    const glm::vec2 centre = OnScreen(seen, cell);
    return ScreenTurn(centre, OnScreen(seen, cell + before * side), OnScreen(seen, cell + after * side));
}

// A forward button at c3, a back one at e3, and a block to drop on each, standing where it hides
// no part of an arrow from any viewpoint.
constexpr const char* kTurns = R"(title: Turns
par: 2
cells:
  . . # . #
  . . . . .
  # . . . #
pieces:
  emitter red east at a1
  target blue at e1
  relay red 2 at a3
  relay blue 2 at b1
  rotate forward at c3
  rotate back at e3
solution:
  drag a3 c3
  drag b1 e3
)";

TEST(RotateArrow, TurnsTheWayThePieceDroppedOnItTurnsAtEveryViewpointAndAfterATap) {
    const PlayedBoard board(kTurns);
    const glm::vec3 buttons[] = {board.Cell("c3"), board.Cell("e3")};
    const char* blocks[] = {"a3", "b1"};
    int shown[2][4][2] = {}; // by tap, viewpoint and button
    for (bool tapped : {false, true}) {
        std::vector<Finger::Action> taps;
        if (tapped) taps = {{"c3"}, {"e3"}};
        // Headless, the pieces turn as they do on screen: they are watched from each viewpoint below.
        std::vector<Finger::Action> drops = taps;
        drops.push_back({blocks[0], "c3", 70});
        drops.push_back({blocks[1], "e3", 70});
        const auto turned = board.Play(tapped ? "turned-tapped" : "turned", drops, -1, 420, true);
        for (int viewpoint = 0; viewpoint < 4; ++viewpoint) {
            const std::string name = (tapped ? "tapped-" : "") + std::to_string(viewpoint);
            const auto seen = board.Play(name, taps, viewpoint, 150);
            for (int i = 0; i < 2; ++i) {
                const std::string where = name + ", button " + std::to_string(i);
                const engine::SceneObject* start = seen->On("Block_", board.Cell(blocks[i]));
                const engine::SceneObject* end = turned->On("Block_", buttons[i]);
                ASSERT_TRUE(start && end) << where;
                const int arrow = shown[tapped][viewpoint][i] = ArrowTurn(*seen, buttons[i]);
                ASSERT_NE(arrow, 0) << where << ": no arrow can be read";
                EXPECT_EQ(arrow, PieceTurn(*seen, buttons[i], start->Rotation(), end->Rotation())) << where;
            }
        }
    }
    for (int viewpoint = 0; viewpoint < 4; ++viewpoint)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(shown[true][viewpoint][i], -shown[false][viewpoint][i]) << "a tap flips the arrow";
    EXPECT_EQ(shown[false][0][0], -shown[false][0][1]) << "the two kinds turn opposite ways";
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
