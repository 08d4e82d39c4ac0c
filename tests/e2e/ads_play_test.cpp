// Ads as a player meets them through the headless driver: the interstitial at the break after the
// tenth finished question, and a rewarded video that refills the lives.
#include <gtest/gtest.h>

#include <string>

#include "DriverRun.h"

namespace {

// A returning player with `health` of `max` lives, English, started afresh from those keys.
std::string returningPlayer(int health, int max) {
    return "store yeni1 1\nstore Health " + std::to_string(health) + "\nstore Healthmax " +
           std::to_string(max) +
           "\nstore fT \"2026-12-23 15:00:00\"\nstore eT \"2026-12-23 15:01:00\"\nstore dil 1\nrestart\n";
}

int calls(const nlohmann::json& dump, const std::string& name) {
    int n = 0;
    for (auto& c : dump["ads"]) n += c["call"] == name ? 1 : 0;
    return n;
}

// The tenth result card is seen whole first: the interstitial comes at the next break, when the
// player taps on to the next question, a second after that tap; the question follows its close.
TEST(AdsPlay, TheTenthResultIsSeenAndItsInterstitialComesASecondAfterTheTapOn) {
    TempDir data;
    // Each question runs out its 25 seconds: the result panel comes up, and the next one is drawn.
    std::string script =
        returningPlayer(5, 5) + "frame 2\ndump\nclick Buttons.baslaButton\nframe 52 0.5\nframe 2\n";
    for (int q = 2; q <= 10; ++q) {
        script += "click Buttons.yeniSoruButton\nframe 52 0.5\nframe 2\n";
        if (q == 9 || q == 10) script += "dump\n";
    }
    script += "click Buttons.yeniSoruButton\nframe 30\ndump\nframe 35\ndump\nframe 5\ndump\n";
    script += "ads close\nframe 1\ndump\n";
    auto run = runDriver(script, data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 7u);

    EXPECT_EQ(calls(d[0], "interstitial.load"), 1);
    EXPECT_EQ(calls(d[1], "interstitial.show"), 0) << "nine questions show nothing";
    EXPECT_EQ(d[1]["components"]["InterAds"]["girdi"], 9);
    // The tenth result: its card, the right answer and the points stay in sight.
    EXPECT_EQ(calls(d[2], "interstitial.show"), 0);
    EXPECT_TRUE(d[2]["components"]["InterAds"]["due"].get<bool>());
    EXPECT_TRUE(d[2]["objects"]["Buttons.panel"]["visible"].get<bool>());
    EXPECT_EQ(d[2]["components"]["Verdict"]["outcome"], "timeout");
    // Half a second after the tap on: still the card, no ad, no question.
    EXPECT_EQ(calls(d[3], "interstitial.show"), 0);
    EXPECT_FALSE(d[3]["full_screen_ad"].get<bool>());
    EXPECT_TRUE(d[3]["objects"]["Buttons.panel"]["visible"].get<bool>());
    EXPECT_FALSE(d[3]["objects"]["Buttons.timer"]["shown"].get<bool>());
    // A second after it, the interstitial; behind it the game waits, no frame runs.
    EXPECT_EQ(calls(d[4], "interstitial.show"), 1);
    EXPECT_TRUE(d[4]["full_screen_ad"].get<bool>());
    EXPECT_EQ(d[5]["frame"], d[4]["frame"]);
    EXPECT_GT(d[5]["real_time"].get<double>(), d[4]["real_time"].get<double>());
    // Closed: the next is asked for, and the question the player tapped on to starts, whole.
    EXPECT_FALSE(d[6]["full_screen_ad"].get<bool>());
    EXPECT_EQ(calls(d[6], "interstitial.create"), 1);
    EXPECT_EQ(calls(d[6], "interstitial.load"), 1);
    EXPECT_TRUE(d[6]["objects"]["Buttons.timer"]["shown"].get<bool>());
    EXPECT_FALSE(d[6]["objects"]["Buttons.panel"]["shown"].get<bool>());
    EXPECT_GT(d[6]["components"]["Timer"]["currentTime"].get<float>(), 24.9f);
}

TEST(AdsPlay, WatchingARewardedVideoAtTwoOfFiveLivesGivesFiveOfFive) {
    TempDir data;
    auto run = runDriver(returningPlayer(2, 5) +
                             "frame 1\n"
                             "click RewardedVideo.upButton\n"  // the video has not arrived yet
                             "frame 1\n"
                             "dump\n"
                             "click RewardedVideo.upButton\n"
                             "frame 30\n"
                             "ads close\n"  // dismissed before its end: nothing earned
                             "frame 2\n"
                             "dump\n"
                             "click RewardedVideo.upButton\n"
                             "frame 1\n"
                             "ads watch\n"
                             "frame 1\n"
                             "click mainTr\n"  // under the video: no touch reaches the game
                             "dump\n"
                             "ads close\n"
                             "frame 2\n"
                             "dump\n",
                         data.path);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines[0]["ignored"], "RewardedVideo.upButton");
    EXPECT_EQ(run.lines[0]["why"], "not interactable");
    auto d = run.dumps();
    ASSERT_EQ(d.size(), 4u);
    bool covered = false;
    for (auto& l : run.lines)
        covered |= l.value("ignored", "") == "mainTr" && l.value("why", "") == "full-screen ad";
    EXPECT_TRUE(covered);

    EXPECT_EQ(d[0]["buttons"]["RewardedVideo.upButton"]["interactable"], true);
    EXPECT_EQ(d[1]["store"]["Health"], 2);
    EXPECT_EQ(calls(d[1], "rewarded.load"), 1);
    EXPECT_EQ(d[2]["store"]["Health"], 2) << "the game waits behind the video";
    EXPECT_TRUE(d[2]["full_screen_ad"].get<bool>());
    EXPECT_EQ(d[3]["store"]["Health"], 5) << "the reward lands in the first frame after the video";
    EXPECT_EQ(calls(d[3], "rewarded.load"), 1);
    EXPECT_EQ(d[3]["buttons"]["RewardedVideo.upButton"]["interactable"], true);
}

}  // namespace
