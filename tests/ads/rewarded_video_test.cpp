#include <thread>

#include "AdsFixture.h"
#include "ads/RewardedVideo.h"
#include "events/RewardEarned.h"
#include "lives/LivesState.h"

namespace {

using Kind = platform::AdOnScreen::Kind;

std::unique_ptr<platform::PreferenceStore> livesOf(int health, int max) {
    auto store = GameHarness::returningPlayer();
    store->setInt("Health", health);
    store->setInt("Healthmax", max);
    return store;
}

class RewardedVideoTest : public AdsTest {
  protected:
    using AdsTest::AdsTest;
    platform::RewardedVideoAd& video() { return h.ads->rewardedVideo(); }
    // The player opens the video and it starts playing.
    void play() {
        ASSERT_TRUE(video().isLoaded());
        h.get<RewardedVideo>().ShowAds();
        ASSERT_EQ(onScreen(Kind::RewardedVideo), 1);
    }
};

TEST_F(RewardedVideoTest, ButtonsStayNonInteractableUntilTheFirstVideoHasLoaded) {
    h.ads->setLatency(1);
    h.load();
    frame();
    adoptPanels();
    levelUp().shown = true;
    rewardButton().interactable = true;  // set-up's flag is what counts, whatever the scene left
    frame(30);
    EXPECT_FALSE(rewardButton().interactable);
    EXPECT_FALSE(upButton().interactable);

    frame(60);
    EXPECT_TRUE(rewardButton().interactable);
    EXPECT_TRUE(upButton().interactable);
}

TEST_F(RewardedVideoTest, TheRewardButtonKeepsItsFlagWhileTheLevelPanelIsHidden) {
    h.ads->setLatency(1);
    start();
    frame(90);
    EXPECT_TRUE(upButton().interactable) << "the offer beside the lives follows the video every frame";
    EXPECT_FALSE(rewardButton().interactable) << "frozen while the level panel is hidden";

    levelUp().shown = true;
    frame();
    EXPECT_TRUE(rewardButton().interactable);
    levelUp().shown = false;

    play();
    ASSERT_TRUE(h.ads->close());
    frame();
    EXPECT_FALSE(upButton().interactable) << "the next video is on its way";
    EXPECT_TRUE(rewardButton().interactable) << "the hidden panel's button keeps its last flag";
}

struct RewardCase {
    int health, max;
    double amount;
};

class RewardTest : public RewardedVideoTest, public ::testing::WithParamInterface<RewardCase> {
  protected:
    RewardTest() : RewardedVideoTest(livesOf(GetParam().health, GetParam().max)) {}
};

TEST_P(RewardTest, AWatchedVideoRefillsTheLivesToTheMaximumWhateverTheAmount) {
    const auto c = GetParam();
    h.ads->setReward("coins", c.amount);
    start();
    auto& lives = h.get<LivesState>();
    lives.health = c.health;  // as the lives controller holds them now, above the maximum too
    lives.healthMax = c.max;
    play();
    h.store().setInt("Health", -1);  // shows that the reward itself writes the key

    ASSERT_TRUE(h.ads->watch());
    frame();
    EXPECT_EQ(lives.health, c.health) << "no frame runs while the video covers the screen";
    EXPECT_EQ(onScreen(Kind::RewardedVideo), 1) << "the video stays up until the player closes it";
    EXPECT_EQ(count("rewarded.load"), 0);

    ASSERT_TRUE(h.ads->close());
    frame();
    EXPECT_EQ(lives.health, c.max) << "the reward is handled in the first frame after the video";
    EXPECT_EQ(h.store().getInt("Health"), c.max);
    EXPECT_FALSE(upButton().interactable);
    EXPECT_FALSE(rewardButton().interactable);
    EXPECT_EQ(count("rewarded.load"), 1) << "the next video is asked for after the close";
    frame();
    EXPECT_TRUE(upButton().interactable);
}

INSTANTIATE_TEST_SUITE_P(Lives, RewardTest,
                         ::testing::Values(RewardCase{2, 5, 1}, RewardCase{2, 5, 10}, RewardCase{5, 5, 1},
                                           RewardCase{7, 5, 10}, RewardCase{7, 5, 1}));

class ClosedEarlyTest : public RewardedVideoTest {
  protected:
    ClosedEarlyTest() : RewardedVideoTest(livesOf(2, 5)) {}
};

TEST_F(ClosedEarlyTest, AVideoClosedBeforeItsEndChangesNoLivesAndAsksForTheNext) {
    start();
    play();
    frame(60);  // a second of a five-second video
    ASSERT_TRUE(h.ads->close());
    frame();
    EXPECT_EQ(h.get<LivesState>().health, 2);
    EXPECT_EQ(h.store().getInt("Health"), 2);
    EXPECT_EQ(count("rewarded.load"), 1);
    EXPECT_EQ(onScreen(Kind::RewardedVideo), 0);
}

TEST_F(ClosedEarlyTest, AVideoPlayedToItsEndEarnsTheRewardOnItsOwn) {
    start();
    play();
    frame(5 * 60 + 1);
    EXPECT_EQ(h.get<LivesState>().health, 2) << "no frame runs while the video covers the screen";
    ASSERT_TRUE(h.ads->close());
    frame();
    EXPECT_EQ(h.get<LivesState>().health, 5);
}

TEST_F(ClosedEarlyTest, ARewardReportedOnAnotherThreadIsHandledOnTheMainThreadAtTheNextFrame) {
    start();
    std::thread([this] { video().rewarded.raise(nullptr, {"coins", 10}); }).join();
    EXPECT_EQ(h.get<LivesState>().health, 2);
    frame();
    EXPECT_EQ(h.get<LivesState>().health, 5);
}

TEST_F(ClosedEarlyTest, AfterAReloadEachEventReachesOnlyTheLiveComponentOnce) {
    start();
    play();
    ASSERT_TRUE(h.ads->close());  // on its way to the old component
    h.load();
    frame();
    EXPECT_EQ(count("rewarded.load"), 1) << "the new set-up's request; the old handler did not run";
    EXPECT_EQ(video().closed.handlerCount(), 1u);
    EXPECT_EQ(video().rewarded.handlerCount(), 1u);
    // The live lives and Sound hear the payout (the reward has a sound of its own); the old ones
    // are gone.
    EXPECT_EQ(h.engine->signal<events::RewardEarned>().listenerCount(), 2u);

    frame();
    play();
    calls.clear();
    ASSERT_TRUE(h.ads->watch());
    ASSERT_TRUE(h.ads->close());
    frame();
    EXPECT_EQ(h.get<LivesState>().health, 5);
    EXPECT_EQ(count("rewarded.load"), 1);
}

TEST_F(ClosedEarlyTest, AFailedLoadLeavesBothButtonsOffUntilTheNextSetUp) {
    h.ads->setFill(false);
    start();
    h.ads->setFill(true);
    levelUp().shown = true;
    frame(120);
    EXPECT_FALSE(upButton().interactable);
    EXPECT_FALSE(rewardButton().interactable);

    h.load();
    frame(2);
    EXPECT_TRUE(upButton().interactable);
}

}  // namespace
