/*
 * Plays through the life of a rewarded video without a real advertisement: initialise, wait for
 * the load, show, close, and load the next. The fixture supplies a function that builds the clip
 * and a listener that writes each event down as text, so a test can compare the whole sequence at
 * once. Time passes only through the harness's steps, and the clip ends only when a test calls
 * ClipClosed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LocalRewardedVideo.h"
#include "tests/support/SceneHarness.h"

namespace {

using engine::LocalRewardedVideo;

// Records the service's events in order.
class Recorder : public engine::Component, public engine::RewardedVideoListener {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    std::vector<std::string> events;
    void OnRewardedVideoLoaded(bool loaded) override { events.push_back(loaded ? "loaded" : "not loaded"); }
    void OnRewardedVideoFailedToLoad() override { events.push_back("failed to load"); }
    void OnRewardedVideoShown() override { events.push_back("shown"); }
    // The amount is cut to a whole number so that the text reads "finished 1 hint", without the
    // decimals to_string gives a double.
    void OnRewardedVideoFinished(double amount, std::string_view name) override {
        events.push_back("finished " + std::to_string(int(amount)) + " " + std::string(name));
    }
    void OnRewardedVideoClosed(bool finished) override {
        events.push_back(finished ? "closed" : "closed early");
    }
    void OnRewardedVideoExpired() override { events.push_back("expired"); }
    void OnRewardedVideoClicked() override { events.push_back("clicked"); }
};

struct VideoFixture {
    // The order of these members matters: the video is constructed from the world reference, which
    // in turn needs the harness.
    support::SceneHarness harness;
    engine::World& world = harness.world;
    int clipsBuilt = 0;
    LocalRewardedVideo video;
    Recorder* recorder = nullptr;

    // The clip function captures this fixture's address, so the fixture must stay where it was
    // built. Clips start inactive, which lets a test tell that Show has activated one.
    explicit VideoFixture(LocalRewardedVideo::Mode mode)
        : video(world, mode, [this](engine::World& w) -> engine::Handle<engine::SceneObject> {
              ++clipsBuilt;
              engine::SceneObject& clip = w.CreateObject("Clip");
              clip.SetActive(false);
              return clip;
          }) {
        harness.Build(
            [this](engine::World& w) { recorder = &w.CreateObject("Listener").AddComponent<Recorder>(); });
        // Set after Build, because the recorder pointer is null until the scene function has run.
        video.SetListener(engine::Handle<engine::Component>(*recorder));
    }
    // Returns the last object of that name visited, or null if there is none; inactive clips must
    // be found too.
    engine::SceneObject* Clip() const {
        engine::SceneObject* found = nullptr;
        world.ForEachObject([&](engine::SceneObject& o) {
            if (o.GetName() == "Clip") found = &o;
        });
        return found;
    }
};

TEST(LocalRewardedVideo, LoadsAMomentAfterInitialisationPlaysTheClipAndPreparesTheNext) {
    VideoFixture f(LocalRewardedVideo::Mode::Plays);
    EXPECT_FALSE(f.video.IsLoaded());
    f.video.Initialize("key");
    // The load has to take more than 20 steps and at most 40, so later waits use 40.
    f.harness.Step(20);
    EXPECT_FALSE(f.video.IsLoaded()) << "before the clip is ready";
    f.harness.Step(20);
    ASSERT_TRUE(f.video.IsLoaded());
    EXPECT_EQ(f.clipsBuilt, 1);
    f.video.Initialize("key"); // asked again by the next level: nothing new
    f.video.Show();
    EXPECT_TRUE(f.Clip()->ActiveSelf());
    EXPECT_FALSE(f.video.IsLoaded());
    f.video.ClipClosed(true);
    EXPECT_FALSE(f.Clip()->ActiveSelf());
    f.harness.Step(40);
    EXPECT_TRUE(f.video.IsLoaded());
    EXPECT_EQ(f.clipsBuilt, 2);
    EXPECT_EQ(f.recorder->events,
              (std::vector<std::string>{"loaded", "shown", "finished 1 hint", "closed", "loaded"}));
}

TEST(LocalRewardedVideo, TheFailingModesNeverLoadOrNeverShow) {
    {
        VideoFixture f(LocalRewardedVideo::Mode::NeverLoads);
        f.video.Initialize("key");
        // Three times the wait that is enough for a load in the other modes.
        f.harness.Step(120);
        EXPECT_FALSE(f.video.IsLoaded());
        f.video.Show();
        EXPECT_EQ(f.clipsBuilt, 0);
        EXPECT_EQ(f.recorder->events, (std::vector<std::string>{"failed to load"}));
    }
    {
        VideoFixture f(LocalRewardedVideo::Mode::FailsToShow);
        f.video.Initialize("key");
        f.harness.Step(40);
        ASSERT_TRUE(f.video.IsLoaded());
        f.video.Show();
        EXPECT_FALSE(f.Clip()->ActiveSelf());
        // No "shown" comes first: a failed show is reported only as a close without a reward.
        EXPECT_EQ(f.recorder->events, (std::vector<std::string>{"loaded", "closed early"}));
    }
}

TEST(LocalRewardedVideo, AListenerGoneWithItsSceneIsNotCalled) {
    VideoFixture f(LocalRewardedVideo::Mode::Plays);
    f.video.Initialize("key");
    // Destroyed before the load completes, so the loaded, shown and closed events all find the
    // listener gone. The recorder pointer must not be used after this.
    f.world.Destroy(f.recorder->Owner());
    f.harness.Step(40);
    EXPECT_TRUE(f.video.IsLoaded());
    f.video.Show();
    f.video.ClipClosed(false);
}

} // namespace
