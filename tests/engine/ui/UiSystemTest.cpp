/*
 * Tests for laying out UI rectangles on a screen and for routing pointer presses to controls. The
 * fixture builds one canvas on a 1080 by 1920 screen, with a button 400 units below the centre and
 * a toggle 400 above it, both wired by operation name to a component that records its calls.
 * Layout tests ask a rectangle for its place directly, without stepping the world. Input tests
 * script pointer events, step the world so that the input and UI systems take them up, then
 * compare the recorded calls or the pointer's state.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneHarness.h"

namespace {

// Keeps each call as a string in order of arrival, so one comparison checks which operations ran,
// how often and with what argument.
class Handler : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Handler";
    std::vector<std::string> calls;
    void Next() { calls.push_back("Next"); }
    void Level(int number) { calls.push_back("Level" + std::to_string(number)); }
    // Reads isOn at the moment of the call, so the record shows the state the toggle already has
    // when it notifies.
    void Switch(engine::Handle<engine::SceneObject> toggle) {
        calls.push_back(std::string("Switch:") +
                        (toggle->GetComponent<engine::Toggle>()->isOn ? "on" : "off"));
    }
    // The callbacks in the fixture find these methods by the strings given here; renaming one
    // means changing both places.
    static void Describe(engine::TypeBuilder<Handler>& type) {
        type.Operation("Next", &Handler::Next)
            .Operation("Level", &Handler::Level)
            .Operation("Switch", &Handler::Switch);
    }
};

struct Fixture {
    // Declared first because members are constructed in order of declaration: input needs the
    // harness's world, and ui needs the world, input and screen.
    support::SceneHarness harness;
    engine::Screen screen{1080, 1920};
    engine::InputSystem input{harness.world};
    engine::UiSystem ui{harness.world, input, screen};
    engine::ScriptedPointer pointer;
    // Filled in while the scene is built. The objects belong to the world, and the fixture only
    // points at them.
    Handler* handler = nullptr;
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;

    Fixture() {
        input.SetSource(&pointer);
        harness.Build([&](engine::World& world) {
            auto& canvas = world.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            handler = &canvas.AddComponent<Handler>();
            auto& next = world.CreateObject("Next", &canvas);
            auto& rect = next.AddComponent<engine::RectTransform>();
            rect.sizeDelta = {300, 120};
            next.SetLocalPosition({0, -400, 0});
            button = &next.AddComponent<engine::Button>();
            // Target, operation and argument: a click calls Level(7), which is recorded as
            // "Level7".
            button->onClick = {handler, "Level", 7};
            auto& music = world.CreateObject("Music", &canvas);
            music.AddComponent<engine::RectTransform>().sizeDelta = {200, 100};
            music.SetLocalPosition({0, 400, 0});
            toggle = &music.AddComponent<engine::Toggle>();
            // No fixed argument is given, yet Switch reads a Toggle from the object it receives,
            // so the toggle has to pass its own object.
            toggle->onValueChanged = {handler, "Switch", {}};
        });
    }
    // Scripts both events before the world moves, then takes one step for each of them.
    void Tap(glm::vec2 at) {
        pointer.Press(at);
        pointer.Release(at);
        harness.Step(2);
    }
};

TEST(RectTransform, LaysOutFromAnchorsPivotAndScale) {
    Fixture f;
    auto* rect = f.button->Owner().GetComponent<engine::RectTransform>();
    engine::UiRectangle placed = rect->ScreenRect(f.screen);
    // Half the screen width less half the rectangle's 300: the left edge is at 390.
    EXPECT_FLOAT_EQ(placed.min.x, 540 - 150);
    // Screen y grows upwards: centre 960, position -400 and half the height of 120 put the top
    // edge at 620.
    EXPECT_FLOAT_EQ(placed.max.y, 960 - 400 + 60);
    f.button->Owner().SetLocalScale({0.5f, 0.5f, 0.5f});
    placed = rect->ScreenRect(f.screen);
    EXPECT_FLOAT_EQ(placed.Size().x, 150);
    EXPECT_FLOAT_EQ((placed.min.y + placed.max.y) / 2, 560) << "scaled about the pivot";
    // On a screen half the size everything halves.
    engine::Screen small{540, 960};
    // The local scale of 0.5 still applies, so the width is 300 * 0.5 * 0.5 = 75.
    EXPECT_FLOAT_EQ(rect->ScreenRect(small).Size().x, 75);
}

// On a wide screen a rectangle with a landscape placement stands there instead, and a canvas
// with a height to fit scales no further than lets that height fit.
TEST(RectTransform, TakesItsLandscapePlacementAndTheCanvasFitsItsHeight) {
    Fixture f;
    auto* rect = f.button->Owner().GetComponent<engine::RectTransform>();
    rect->landscape = true;
    rect->landscapeAnchor = {0.25f, 0.5f};
    rect->landscapePosition = {0, 100};
    const engine::Screen wide{1920, 1080};
    // Asked of the canvas rather than written as a number, so the checks below test the placement
    // and not the choice of scale.
    const float scale = f.handler->Owner().GetComponent<engine::Canvas>()->ScaleFactor(wide);
    const engine::UiRectangle placed = rect->ScreenRect(wide);
    // The anchor is a fraction of the screen, 0.25 * 1920 = 480, and is not scaled; only the
    // position and size in units are.
    EXPECT_FLOAT_EQ((placed.min.x + placed.max.x) / 2, 480);
    EXPECT_FLOAT_EQ((placed.min.y + placed.max.y) / 2, 540 + 100 * scale);
    EXPECT_FLOAT_EQ(placed.Size().x, 300 * scale) << "its own size without a landscape one";
    rect->landscapeSize = {500, 80};
    EXPECT_FLOAT_EQ(rect->ScreenRect(wide).Size().x, 500 * scale);
    EXPECT_FLOAT_EQ(rect->ScreenRect(wide).Size().y, 80 * scale);
    // Portrait keeps the ordinary placement and size.
    EXPECT_FLOAT_EQ(rect->ScreenRect(f.screen).min.x, 540 - 150);
    EXPECT_FLOAT_EQ(rect->ScreenRect(f.screen).Size().x, 300);

    auto* canvas = f.handler->Owner().GetComponent<engine::Canvas>();
    const engine::Screen low{2560, 1080};
    EXPECT_GT(canvas->ScaleFactor(low) * 1200, 1080.0f) << "1200 units do not fit unless asked";
    canvas->fitHeight = 1200;
    // The height is now the limit: 1080 / 1200 = 0.9.
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(low), 1080.0f / 1200);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(f.screen), 1.0f) << "a tall screen fits it anyway";
}

TEST(UiSystem, APressOnAControlIsTheControlsAndClicksOnRelease) {
    Fixture f;
    // The button's centre, 400 below the middle of the screen at 960.
    f.pointer.Press({540, 560});
    f.harness.Step();
    EXPECT_TRUE(f.input.GetPointer().pressedThisFrame);
    EXPECT_TRUE(f.input.GetPointer().pressOnControl);
    EXPECT_FALSE(f.input.GetPointer().PressedForBoard());
    EXPECT_TRUE(f.handler->calls.empty()) << "the click comes with the release";
    f.pointer.Release({540, 560});
    f.harness.Step();
    EXPECT_EQ(f.handler->calls, std::vector<std::string>{"Level7"});
}

TEST(UiSystem, PressesOffControlsOrOnDisabledOnesGoToTheBoard) {
    struct Case {
        const char* name;
        glm::vec2 at;
        bool interactable;
    };
    // The first point is the screen's centre, between the button (y 500 to 620) and the toggle (y
    // 1310 to 1410). The second is on the button itself, so only the interactable flag keeps it
    // from taking the press.
    const Case cases[] = {{"empty space", {540, 960}, true}, {"not interactable", {540, 560}, false}};
    for (const auto& c : cases) {
        Fixture f;
        f.button->interactable = c.interactable;
        f.pointer.Press(c.at);
        f.harness.Step();
        EXPECT_TRUE(f.input.GetPointer().PressedForBoard()) << c.name;
        f.pointer.Release(c.at);
        f.harness.Step();
        EXPECT_TRUE(f.handler->calls.empty()) << c.name;
    }
}

TEST(UiSystem, ReleasingElsewhereCancelsTheClick) {
    Fixture f;
    f.pointer.Press({540, 560});
    // The button's top edge is at 620, so the pointer is well off it when released.
    f.pointer.Move({540, 900});
    f.pointer.Release({540, 900});
    f.harness.Step(3);
    EXPECT_TRUE(f.handler->calls.empty());
}

TEST(Toggle, EachChangePassesTheSwitchToItsHandler) {
    Fixture f;
    f.Tap({540, 1360});
    f.Tap({540, 1360});
    f.toggle->SetIsOnWithoutNotify(false);
    // The first tap gives "off", so the toggle starts on. After the second it is on again, which
    // makes the silent set a real change that would add a third entry if it notified.
    EXPECT_EQ(f.handler->calls, (std::vector<std::string>{"Switch:off", "Switch:on"}));
}

} // namespace
