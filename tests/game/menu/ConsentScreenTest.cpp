/*
 * Answers the consent question and opens the privacy policy in a small world, then checks what was
 * stored, shown and handed to the browser. Consent builds that world with a store that counts its
 * saves and a browser that records addresses; both leave their traces in objects the tests read
 * afterwards. The configured privacy address is the input that varies between the two policy
 * tests. Where a test checks whether the privacy panel is shown after opening or closing it, it
 * steps the harness first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/WebBrowser.h"
#include "engine/store/StoreBackend.h"
#include "game/menu/ConsentScreen.h"
#include "game/menu/PrivacyPanel.h"
#include "game/world/StoreKeys.h"
#include "tests/support/SceneHarness.h"

namespace {

namespace key = game::key;

// Runs each edit on the entries it is given and reports success, so the store sees a working save
// while nothing is written outside the process. The count is a reference into the fixture because
// the store owns this object and the test has no other way to reach it.
class CountedSaves : public engine::StoreBackend {
public:
    explicit CountedSaves(int& saves) : saves_(saves) {}
    engine::StoreEntries Load() override { return {}; }
    bool Save(const std::function<void(engine::StoreEntries&, bool)>& edit,
              engine::StoreEntries& entries) override {
        edit(entries, false);
        return ++saves_, true;
    }

private:
    int& saves_;
};

class RecordedBrowser : public engine::WebBrowser {
public:
    bool Open(std::string_view address) override {
        opened.emplace_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

// Members are destroyed in reverse order, so saves, settings and browser stand before harness: the
// world refers to all three and has to go first.
struct Consent {
    explicit Consent(std::string privacyAddress = "https://example.org/privacy")
        : settings{std::string(48, 'a'), std::move(privacyAddress), "Main"} {
        harness.world.UseStore(
            std::make_unique<engine::KeyValueStore>(std::make_unique<CountedSaves>(saves)));
        harness.world.SetService<engine::BuildSettings>(&settings);
        harness.world.SetService<engine::WebBrowser>(&browser);
        harness.Build([&](engine::World& world) {
            // The privacy panel's template: shade, body, and the online control in the body.
            engine::SceneObject& panel = world.CreateTemplate("PrivacyPolicy");
            world.CreateObject("Shade", &panel);
            engine::SceneObject& online = world.CreateObject("Online", &world.CreateObject("Body", &panel));
            panel.AddComponent<game::PrivacyPanel>().onlineControl = online;
            // The screen is given no handles to these three, yet the tests reach them through its
            // panel fields, so the names have to match what it looks up.
            for (const char* name : {"Question", "Accepted", "Refused"})
                world.CreateObject(name);
            screen = &world.CreateObject("Consent").AddComponent<game::ConsentScreen>();
            screen->privacyTemplate = panel;
        });
    }
    int saves = 0;
    engine::BuildSettings settings;
    RecordedBrowser browser;
    support::SceneHarness harness;
    game::ConsentScreen* screen = nullptr;
};

TEST(ConsentScreen, AnAnswerIsWrittenAndShownButNotSaved) {
    for (bool accept : {true, false}) {
        Consent consent;
        EXPECT_FALSE(consent.screen->acceptedPanel->ActiveSelf());
        EXPECT_FALSE(consent.screen->refusedPanel->ActiveSelf());
        accept ? consent.screen->Accept() : consent.screen->Refuse();
        const engine::KeyValueStore& store = consent.harness.world.Store();
        EXPECT_EQ(store.GetInt(key::ConsentAnswered), 1);
        EXPECT_EQ(store.GetInt(key::ConsentGiven), accept ? 1 : 0);
        EXPECT_FALSE(consent.screen->questionPanel->ActiveSelf());
        EXPECT_EQ(consent.screen->acceptedPanel->ActiveSelf(), accept);
        EXPECT_EQ(consent.screen->refusedPanel->ActiveSelf(), !accept);
        EXPECT_EQ(consent.saves, 0) << "the main menu's opening saves the answer";
    }
}

// The policy the game ships is shown in its own panel, with no address at all; the address, when
// the build names one, is offered online beside it.
TEST(ConsentScreen, ThePrivacyPolicyShowsInItsPanelAndOnlineOnlyAtAConfiguredAddress) {
    for (const char* address : {"", "https://example.org/privacy"}) {
        Consent consent(address);
        game::PrivacyPanel* panel = consent.screen->privacyPanel.Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->Shown());
        consent.screen->OpenPrivacyPolicy();
        consent.harness.Step();
        EXPECT_TRUE(panel->Shown()) << address;
        EXPECT_EQ(panel->onlineControl->ActiveSelf(), *address != 0) << address;
        // Called for the empty address too, where the control is hidden: the call itself must open
        // nothing, whatever the control shows.
        panel->OpenOnline();
        EXPECT_EQ(consent.browser.opened.size(), *address ? 1u : 0u) << address;
        panel->Close();
        consent.harness.Step(30);
        EXPECT_FALSE(panel->Shown());
        EXPECT_TRUE(consent.screen->questionPanel->ActiveSelf()) << "the question waits under it";
    }
}

TEST(ConsentScreen, ThePrivacyPolicyOpensOnlineOnlyAnHttpOrHttpsAddress) {
    // The third address begins with https and is still refused, so the check has to cover the
    // characters after the scheme as well.
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/;rm -rf ~"}) {
        Consent consent(refused);
        // Capturing starts once the world is built, so the message has to come from opening the
        // panel or from the online request.
        testing::internal::CaptureStderr();
        consent.screen->OpenPrivacyPolicy();
        consent.screen->privacyPanel->OpenOnline();
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not an http or https address"),
                  std::string::npos)
            << refused;
        EXPECT_TRUE(consent.browser.opened.empty()) << refused;
    }
}

} // namespace
