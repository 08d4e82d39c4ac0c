#include "AdsFixture.h"
#include "ads/InterAds.h"
#include "events/RoundEnded.h"

namespace {

using Kind = platform::AdOnScreen::Kind;

class InterAdsTest : public AdsTest {
  protected:
    // A question ends as the Round ends it: told, with the result panel up.
    void roundEnds() {
        h.engine->signal<events::RoundEnded>().emit({events::Outcome::timeUp, 0, events::Answer::none, 0, 0});
        panel().shown = true;
    }
    // The player taps on to the next question from the result card, as the scene binds it.
    void tapOn() { h.engine->click(h.widget<platform::Button>("Buttons.yeniSoruButton")); }
    // One question ends: the result panel comes up for a few frames, and the player taps on
    // (a second later the break's interstitial, if one is due, is up).
    void appearance(int shownFrames = 3) {
        roundEnds();
        frame(shownFrames);
        tapOn();
        frame(61);
        panel().shown = false;
        frame();
    }
};

// The tenth result card is seen whole: the interstitial waits for the tap on to the next
// question, comes a second after the last tap, and the question starts once it is closed.
TEST_F(InterAdsTest, TheTenthResultIsSeenFirstAndItsInterstitialComesASecondAfterTheTapOn) {
    start();
    for (int n = 1; n <= 9; ++n) appearance();
    EXPECT_EQ(count("interstitial.show"), 0);
    EXPECT_EQ(h.get<InterAds>().girdi, 9);

    roundEnds();
    frame(120);
    EXPECT_EQ(count("interstitial.show"), 0) << "the result card stays in sight";
    EXPECT_TRUE(h.get<InterAds>().due);
    EXPECT_EQ(h.get<InterAds>().girdi, 0);

    tapOn();
    frame(30);
    tapOn();  // a second tap: the second starts again
    frame(50);
    EXPECT_EQ(count("interstitial.show"), 0) << "never within a second of a tap";
    EXPECT_TRUE(panel().shown) << "the card waits with the player";
    frame(15);
    EXPECT_EQ(count("interstitial.show"), 1);
    EXPECT_EQ(onScreen(Kind::Interstitial), 1);
    frame(60);
    EXPECT_EQ(onScreen(Kind::Interstitial), 1) << "it stays up until the player closes it";

    ASSERT_TRUE(h.ads->close());
    frame();
    EXPECT_FALSE(panel().shown) << "the question the player tapped on to";
    EXPECT_TRUE(h.object("Buttons.timer").shown);
    EXPECT_EQ(h.get<InterAds>().girdi, 0);
}

TEST_F(InterAdsTest, APanelStayingUpCountsOnceAndOneShownAndHiddenBetweenFramesNotAtAll) {
    start();
    roundEnds();
    frame(100);
    EXPECT_EQ(h.get<InterAds>().girdi, 1);
    EXPECT_TRUE(h.get<InterAds>().girBool);
    panel().shown = false;
    frame();
    EXPECT_FALSE(h.get<InterAds>().girBool);

    roundEnds();
    panel().shown = false;
    frame(3);
    EXPECT_EQ(h.get<InterAds>().girdi, 1);

    // The panel without a round's end (a view switched by hand) is no result.
    panel().shown = true;
    frame(3);
    EXPECT_EQ(h.get<InterAds>().girdi, 1);
}

// The next question started and answered between two frames: the panel never looked hidden, but
// it is a second result.
TEST_F(InterAdsTest, TwoResultsWithNoFrameBetweenThemCountTwice) {
    start();
    roundEnds();
    frame();
    roundEnds();
    frame();
    EXPECT_EQ(h.get<InterAds>().girdi, 2);
}

// A round's end with no result card up (a level panel opened over it) is not counted: no result
// was seen.
TEST_F(InterAdsTest, ARoundEndedUnderTheLevelPanelIsNotCounted) {
    start();
    h.engine->signal<events::RoundEnded>().emit({events::Outcome::right, 20, events::Answer::second, 0, 0});
    frame(3);
    EXPECT_EQ(h.get<InterAds>().girdi, 0);
    appearance();
    EXPECT_EQ(h.get<InterAds>().girdi, 1);
}

TEST_F(InterAdsTest, AnInterstitialNotLoadedAtTheTenthIsSkippedAndTheCountRestarts) {
    h.ads->setLatency(1000);
    start();
    for (int n = 0; n < 10; ++n) appearance();
    EXPECT_EQ(count("interstitial.show"), 1) << "asked at the tap on, as always";
    EXPECT_EQ(onScreen(Kind::Interstitial), 0);
    EXPECT_FALSE(h.ads->close()) << "nothing came up, so nothing closes";
    frame();
    EXPECT_EQ(count("interstitial.create"), 0) << "no closed event, so no new request";
    EXPECT_EQ(h.get<InterAds>().girdi, 0);
    EXPECT_FALSE(h.get<InterAds>().due);

    h.wait(1000);  // the same interstitial arrives late
    frame();       // and the question the tap on started has run out: a result of its own
    EXPECT_EQ(h.get<InterAds>().girdi, 1);
    for (int n = 0; n < 8; ++n) appearance();
    EXPECT_EQ(count("interstitial.show"), 1);
    appearance();
    EXPECT_EQ(count("interstitial.show"), 2);
    EXPECT_EQ(onScreen(Kind::Interstitial), 1) << "the twentieth shows the interstitial that arrived late";
}

TEST_F(InterAdsTest, AFailedLoadMeansNoInterstitialUntilTheNextSetUp) {
    h.ads->setFill(false);
    start();
    h.ads->setFill(true);
    for (int n = 0; n < 20; ++n) appearance();
    EXPECT_EQ(count("interstitial.show"), 2);
    EXPECT_EQ(count("interstitial.load"), 0);
    EXPECT_EQ(onScreen(Kind::Interstitial), 0);
}

TEST_F(InterAdsTest, ClosingTheInterstitialRequestsTheNextAtOnce) {
    start();
    for (int n = 0; n < 10; ++n) appearance();
    ASSERT_EQ(onScreen(Kind::Interstitial), 1);
    calls.clear();

    ASSERT_TRUE(h.ads->close());
    EXPECT_EQ(onScreen(Kind::Interstitial), 0);
    frame();
    EXPECT_EQ(count("interstitial.create"), 1);
    EXPECT_EQ(count("interstitial.load"), 1);

    frame();  // loaded by the next frame; the next tenth shows it
    for (int n = 0; n < 10; ++n) appearance();
    EXPECT_EQ(onScreen(Kind::Interstitial), 1);
}

}  // namespace
