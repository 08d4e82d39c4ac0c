#include "AdsFixture.h"
#include "ads/BannerAds.h"

namespace {

using Kind = platform::AdOnScreen::Kind;

class BannerAdsTest : public AdsTest {};

TEST_F(BannerAdsTest, SetUpShowsTheBottomBannerAndKeepsTheRectangleLoadedButHidden) {
    h.load();
    frame();
    EXPECT_EQ(count("banner.create"), 1);
    EXPECT_EQ(count("banner.load"), 1);
    EXPECT_EQ(count("banner.show"), 1);
    EXPECT_EQ(count("mediumRectangle.create"), 1);
    EXPECT_EQ(count("mediumRectangle.load"), 1);
    EXPECT_EQ(count("mediumRectangle.hide"), 1);
    EXPECT_EQ(count("mediumRectangle.show"), 0);
    EXPECT_FALSE(h.get<BannerAds>().girdi);
    adoptPanels();

    frame(120);  // both ads have arrived; the level panel never opened
    EXPECT_EQ(onScreen(Kind::Banner), 1);
    EXPECT_EQ(onScreen(Kind::MediumRectangle), 0);
    EXPECT_EQ(count("mediumRectangle.show"), 0);
}

TEST_F(BannerAdsTest, OneShowWhileTheLevelPanelStaysOpenAndOneHideWhileItStaysClosed) {
    start();
    levelUp().shown = true;
    frame(30);
    EXPECT_EQ(count("mediumRectangle.show"), 1);
    EXPECT_TRUE(h.get<BannerAds>().girdi);
    EXPECT_EQ(onScreen(Kind::MediumRectangle), 1);
    EXPECT_EQ(onScreen(Kind::Banner), 1) << "the bottom banner stays up beside the rectangle";

    levelUp().shown = false;
    frame(30);
    EXPECT_EQ(count("mediumRectangle.hide"), 1);
    EXPECT_EQ(count("mediumRectangle.show"), 1);
    EXPECT_FALSE(h.get<BannerAds>().girdi);
    EXPECT_EQ(onScreen(Kind::MediumRectangle), 0);
    EXPECT_EQ(count("banner.hide"), 0);
}

// The tap that opened the panel may lie where the rectangle comes: it waits a second after it.
TEST_F(BannerAdsTest, TheRectangleComesASecondAfterTheTapThatOpenedThePanel) {
    start();
    h.engine->click(h.widget<platform::Button>("Buttons.yeniSoruButton"));
    levelUp().shown = true;
    frame(55);
    EXPECT_EQ(count("mediumRectangle.show"), 0);
    EXPECT_EQ(onScreen(Kind::MediumRectangle), 0);
    frame(10);
    EXPECT_EQ(count("mediumRectangle.show"), 1);
    EXPECT_EQ(onScreen(Kind::MediumRectangle), 1);
}

TEST_F(BannerAdsTest, TheRectangleFollowsThePanelsOwnFlagNotItsParents) {
    start();
    auto& canvas = *h.engine->find(kCanvasName);
    levelUp().shown = true;
    canvas.shown = false;
    frame();
    canvas.shown = true;
    EXPECT_EQ(count("mediumRectangle.show"), 1);
}

TEST_F(BannerAdsTest, APanelOpenedAndClosedBetweenTwoFramesBringsNothingUp) {
    start();
    levelUp().shown = true;
    levelUp().shown = false;
    frame(5);
    EXPECT_EQ(count("mediumRectangle.show"), 0);
    EXPECT_EQ(count("mediumRectangle.hide"), 0);
}

TEST_F(BannerAdsTest, AReloadLeavesOneBottomBannerAndNoStaleRectangle) {
    start();
    levelUp().shown = true;
    frame(2);
    ASSERT_EQ(onScreen(Kind::MediumRectangle), 1);

    h.load();  // the scene starts again; the new level panel is closed
    frame(2);
    EXPECT_EQ(count("banner.destroy"), 1);
    EXPECT_EQ(count("mediumRectangle.destroy"), 1);
    EXPECT_EQ(onScreen(Kind::Banner), 1);
    EXPECT_EQ(onScreen(Kind::MediumRectangle), 0);
}

}  // namespace
