#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/MainThreadQueue.h"
#include "services/SimulatedAdNetwork.h"

namespace {

using platform::AdPosition;
using platform::AdRequest;
using platform::AdSize;
using Kind = platform::AdOnScreen::Kind;

// A network, the queue its events go through and a clock of real time, as a frame moves them.
struct Net {
    Net() { ads.setTestIds({"app", "unit", "b", "m", "video", "v", "/n"}); }
    SimulatedAdNetwork ads;
    platform::MainThreadQueue queue;
    double t = 0;
    void frame(double dt = 1.0 / 60.0) {
        t += dt;
        ads.beforeFrame(t);
        queue.drain();
    }
    std::vector<platform::AdOnScreen> screen() const { return ads.onScreen(); }
};

TEST(AdNetwork, LoadsCompleteAfterTheLatencyAndFollowTheFillOfTheirRequest) {
    struct Case {
        double latency;
        bool fill;
        int framesBefore;  // frames of 0.1 s that pass with the ad still loading
    };
    for (auto c : {Case{0, true, 0}, Case{1, true, 9}, Case{0, false, 0}, Case{1, false, 9}}) {
        Net n;
        n.ads.setLatency(c.latency);
        n.ads.setFill(c.fill);
        auto inter = n.ads.createInterstitial("unit");
        inter->load(AdRequest{});
        n.ads.setFill(!c.fill);  // later loads only
        for (int k = 0; k < c.framesBefore; ++k) {
            n.frame(0.1);
            EXPECT_FALSE(inter->isLoaded()) << c.latency << " " << k;
        }
        n.frame(0.1 + 1e-6);
        EXPECT_EQ(inter->isLoaded(), c.fill) << c.latency;
    }
}

TEST(AdNetwork, AnInterstitialShownBeforeItsLoadShowsNothingAndRaisesNothing) {
    Net n;
    n.ads.setLatency(1);
    auto inter = n.ads.createInterstitial("unit");
    int closed = 0;
    auto token = inter->closed.attach(n.queue, [&](auto&, auto&) { ++closed; });
    inter->load(AdRequest{});
    inter->show();
    EXPECT_TRUE(n.screen().empty());
    EXPECT_FALSE(n.ads.close());
    for (int k = 0; k < 120; ++k) n.frame();
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(n.screen().empty()) << "the late load does not bring up the early show";
}

TEST(AdNetwork, AShownInterstitialStaysUpUntilClosedAndItsCloseArrivesAtTheNextFrame) {
    Net n;
    auto inter = n.ads.createInterstitial("unit");
    int closed = 0;
    auto token = inter->closed.attach(n.queue, [&](auto& sender, auto&) {
        ++closed;
        EXPECT_EQ(sender.get(), inter.get());
    });
    inter->load(AdRequest{});
    n.frame();
    inter->show();
    for (int k = 0; k < 600; ++k) n.frame();
    ASSERT_EQ(n.screen().size(), 1u);
    EXPECT_EQ(n.screen()[0].kind, Kind::Interstitial);
    EXPECT_FALSE(inter->isLoaded());

    EXPECT_TRUE(n.ads.close());
    EXPECT_EQ(closed, 0);
    n.frame();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(n.screen().empty());
    inter->show();
    EXPECT_TRUE(n.screen().empty()) << "a shown interstitial is spent";
}

TEST(AdNetwork, AnEventRaisedOnAnotherThreadRunsOnTheMainThreadAtTheNextDrain) {
    Net n;
    auto& video = n.ads.rewardedVideo();
    std::thread::id ranOn;
    double amount = 0;
    auto token = video.rewarded.attach(n.queue, [&](auto&, const platform::AdReward& r) {
        ranOn = std::this_thread::get_id();
        amount = r.amount;
    });
    std::thread([&] { video.rewarded.raise(nullptr, {"coins", 10}); }).join();
    EXPECT_EQ(amount, 0);
    n.frame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(amount, 10);
}

TEST(AdNetwork, AHandlerDetachedAfterItsEventWasRaisedNeverRuns) {
    Net n;
    auto& video = n.ads.rewardedVideo();
    int gone = 0, live = 0;
    auto old = std::make_unique<platform::AdHandlerToken>(
        video.closed.attach(n.queue, [&](auto&, auto&) { ++gone; }));
    video.closed.raise(nullptr, {});
    old.reset();
    auto fresh = video.closed.attach(n.queue, [&](auto&, auto&) { ++live; });
    video.closed.raise(nullptr, {});
    n.frame();
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(live, 1);
    EXPECT_EQ(video.closed.handlerCount(), 1u);
}

TEST(AdNetwork, TheVideoEarnsItsRewardOnlyAtItsEndAndStaysUpUntilClosed) {
    Net n;
    auto& video = n.ads.rewardedVideo();
    EXPECT_EQ(&video, &n.ads.rewardedVideo());
    std::vector<std::string> events;
    auto r = video.rewarded.attach(n.queue, [&](auto&, auto&) { events.push_back("rewarded"); });
    auto c = video.closed.attach(n.queue, [&](auto&, auto&) { events.push_back("closed"); });
    EXPECT_FALSE(n.ads.watch());
    video.load(AdRequest{}, "video");
    EXPECT_FALSE(video.isLoaded());
    n.frame();
    ASSERT_TRUE(video.isLoaded());
    video.show();
    EXPECT_FALSE(video.isLoaded());

    for (int k = 0; k < 150; ++k) n.frame();  // 2.5 s of a 5 s video
    ASSERT_EQ(n.screen().size(), 1u);
    EXPECT_EQ(n.screen()[0].kind, Kind::RewardedVideo);
    EXPECT_NEAR(n.screen()[0].progress, 0.5, 0.01);
    EXPECT_TRUE(events.empty());
    for (int k = 0; k < 151; ++k) n.frame();
    EXPECT_EQ(events, std::vector<std::string>{"rewarded"});
    EXPECT_FLOAT_EQ(n.screen()[0].progress, 1);
    EXPECT_TRUE(n.ads.watch());  // already at its end: no second reward
    EXPECT_TRUE(n.ads.close());
    n.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_TRUE(n.screen().empty());
}

TEST(AdNetwork, WatchEndsTheVideoAtOnceAndAnEarlyCloseEarnsNothing) {
    for (bool watched : {true, false}) {
        Net n;
        n.ads.setVideoLength(0);  // only the player's watch ends it
        auto& video = n.ads.rewardedVideo();
        int rewarded = 0, closed = 0;
        auto r = video.rewarded.attach(n.queue, [&](auto&, auto&) { ++rewarded; });
        auto c = video.closed.attach(n.queue, [&](auto&, auto&) { ++closed; });
        video.load(AdRequest{}, "video");
        n.frame();
        video.show();
        for (int k = 0; k < 6000; ++k) n.frame(0.1);
        if (watched) {
            EXPECT_TRUE(n.ads.watch());
        }
        EXPECT_TRUE(n.ads.close());
        n.frame();
        EXPECT_EQ(rewarded, watched ? 1 : 0);
        EXPECT_EQ(closed, 1);
    }
}

TEST(AdNetwork, BannersSitWhereTheirSizeAndPositionSayOnceTheirAdHasArrived) {
    Net n;
    n.ads.setLatency(1);
    auto bottom = n.ads.createBannerView("b", AdSize::Banner, AdPosition::Bottom);
    auto rect = n.ads.createBannerView("m", AdSize::MediumRectangle, AdPosition::Center);
    bottom->load(AdRequest{});
    bottom->show();
    rect->load(AdRequest{});
    rect->show();
    n.frame(0.5);
    EXPECT_TRUE(n.screen().empty()) << "shown views display nothing before their ad arrives";
    n.frame(0.5);
    auto s = n.screen();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].kind, Kind::Banner);
    EXPECT_EQ(s[0].adUnitId, "b");
    EXPECT_FLOAT_EQ(s[0].x, 42.5f);
    EXPECT_FLOAT_EQ(s[0].y, 670);
    EXPECT_FLOAT_EQ(s[0].width, 320);
    EXPECT_FLOAT_EQ(s[0].height, 50);
    EXPECT_EQ(s[1].kind, Kind::MediumRectangle);
    EXPECT_FLOAT_EQ(s[1].x, 52.5f);
    EXPECT_FLOAT_EQ(s[1].y, 235);
    EXPECT_FLOAT_EQ(s[1].width, 300);
    EXPECT_FLOAT_EQ(s[1].height, 250);

    rect->hide();
    EXPECT_EQ(n.screen().size(), 1u);
    rect->show();
    EXPECT_EQ(n.screen().size(), 2u) << "a hidden view keeps its ad for the next show";
    bottom->destroy();
    bottom->show();
    EXPECT_EQ(n.screen().size(), 1u);
    rect.reset();
    EXPECT_TRUE(n.screen().empty()) << "a view nobody holds is gone";
}

TEST(AdNetwork, EveryCallIsRecordedWithItsIdAndTakenOnce) {
    Net n;
    n.ads.initialize("app");
    auto b = n.ads.createBannerView("b", AdSize::Banner, AdPosition::Bottom);
    b->load(AdRequest{});
    b->show();
    n.ads.rewardedVideo().load(AdRequest{}, "v");
    auto loader = platform::AdLoaderBuilder("/n").forCustomNativeAd("t").build(n.ads);
    loader->load(AdRequest{});
    std::vector<std::pair<std::string, std::string>> got;
    for (auto& c : n.ads.takeCalls()) got.emplace_back(c.call, c.id);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, std::string>>{{"sdk.initialize", "app"},
                                                                     {"banner.create", "b"},
                                                                     {"banner.load", "b"},
                                                                     {"banner.show", "b"},
                                                                     {"rewarded.load", "v"},
                                                                     {"native.createLoader", "/n"},
                                                                     {"native.load", "/n"}}));
    EXPECT_TRUE(n.ads.takeCalls().empty());
}

TEST(AdNetwork, ServesOnlyItsTestIdsAndSaysSoInEveryCall) {
    Net n;
    auto known = n.ads.createBannerView("b", AdSize::Banner, AdPosition::Bottom);
    auto other = n.ads.createBannerView("live-unit", AdSize::Banner, AdPosition::Bottom);
    known->load(AdRequest{});
    other->load(AdRequest{});
    n.frame();
    known->show();
    other->show();
    ASSERT_EQ(n.screen().size(), 1u) << "an id that is not a test id never fills";
    EXPECT_EQ(n.screen()[0].adUnitId, "b");
    for (auto& c : n.ads.takeCalls()) EXPECT_EQ(c.test, c.id == "b") << c.call << " " << c.id;
}

TEST(AdNetwork, ANativeLoaderLetGoOfStillDeliversItsAd) {
    Net n;
    std::shared_ptr<platform::CustomNativeTemplateAd> got;
    platform::AdHandlerToken token;
    {
        auto loader = platform::AdLoaderBuilder("/n").forCustomNativeAd("t1").build(n.ads);
        token =
            loader->customNativeTemplateAdLoaded.attach(n.queue, [&](auto&, auto& e) { got = e.nativeAd; });
        loader->load(AdRequest{});
    }
    n.frame();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->templateId(), "t1");
}

}  // namespace
