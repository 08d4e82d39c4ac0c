// Records that only a reader empties stay bounded when nobody reads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/RecentRecords.h"
#include "platform/SoundPlayer.h"

namespace {

TEST(RecentRecords, KeepsTheLatestInOrderAndTakeEmptiesThem) {
    platform::RecentRecords<int, 3> records;
    for (int n = 1; n <= 5; ++n) records.push(n);
    EXPECT_EQ(records.take(), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(records.take().empty());
    records.push(6);
    EXPECT_EQ(records.take(), (std::vector<int>{6}));
}

TEST(RecordingSoundPlayer, AWindowWithNoSoundDeviceKeepsOnlyTheLatestSounds) {
    platform::RecordingSoundPlayer sound;
    for (int n = 0; n < 100000; ++n) sound.play(n % 2 ? "right" : "wrong");
    const auto started = sound.take();
    ASSERT_EQ(started.size(), platform::RecentRecords<std::string>::kCapacity);
    EXPECT_EQ(started.back(), "right");
}

// A request a frame for 100,000 frames, with no dump in between, as a long window session.
struct Asker : platform::Component {
    int left = 0;
    platform::Task ask() {
        while (left-- > 0) co_await engine().httpGet("http://127.0.0.1/" + std::to_string(left));
    }
    void onStart() override { startTask(ask()); }
    const char* typeName() const override { return "Asker"; }
};

TEST(EngineWebRequests, RecordsStayBoundedWhenNobodyReadsThem) {
    platform::EngineServices services;
    services.http = std::make_shared<platform::NoNetwork>();
    platform::Engine engine(std::move(services));
    constexpr int kRequests = 100000;
    engine.registerScene("s", [](platform::Engine&, platform::GameObject& root) {
        root.addChild("a").addComponent<Asker>().left = kRequests;
    });
    engine.loadScene("s");
    for (int n = 0; n < kRequests + 2; ++n) engine.frame();
    const auto records = engine.takeHttpRecords();
    ASSERT_EQ(records.size(), platform::RecentRecords<platform::HttpRecord>::kCapacity);
    EXPECT_EQ(records.back().url, "http://127.0.0.1/0");
    EXPECT_FALSE(records.back().ok);
}

}  // namespace
