// The window's sound on SDL's own drivers: the disk driver writes what the mixer made, so the test
// hears it; a driver that cannot open leaves the game silent, with one line on stderr.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "DriverRun.h"
#include "app/WindowSound.h"
#include "sound/SoundBank.h"

namespace {

// Whether the raw output of the disk driver holds a sample far from silence: the device's own
// format is SDL's choice, so either common format counts.
bool heardIn(const std::string& raw) {
    for (std::size_t k = 0; k + 4 <= raw.size(); k += 4) {
        float f;
        std::memcpy(&f, raw.data() + k, 4);
        std::int16_t s;
        std::memcpy(&s, raw.data() + k, 2);
        if ((std::abs(f) > 0.2f && std::abs(f) <= 1.0f) || std::abs(s) > 6000) return true;
    }
    return false;
}

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WindowSound, PlayedSoundsReachTheDeviceMixed) {
    TempDir dir;
    const auto file = dir.path / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        window::SdlSound sound(sounds::synthesize());
        ASSERT_TRUE(sound.hasDevice()) << sound.problem();
        sound.play("no such sound");
        sound.play(sounds::kRight);
        sound.play(sounds::kTick);  // at once: both are mixed into the same buffers
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    unsetenv("SDL_AUDIODRIVER");
    const std::string raw = readAll(file);
    ASSERT_GT(raw.size(), 1000u);
    EXPECT_TRUE(heardIn(raw));
}

// The window opens the device after its first picture: a sound the first frames ask for before
// then is dropped, not played late; the first one after is heard.
TEST(WindowSound, ASoundBeforeTheDeviceOpensIsDropped) {
    TempDir dir;
    const auto file = dir.path / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    window::SdlSound sound({}, sounds::kSampleRate, false);
    sound.load(sounds::synthesize());
    sound.play(sounds::kRight);
    sound.openDevice();
    ASSERT_TRUE(sound.waitForDevice()) << sound.problem();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(heardIn(readAll(file))) << "a sound asked for before the device opened was played late";
    sound.play(sounds::kRight);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(heardIn(readAll(file)));
}

// Samples of the disk driver's file as floats: the device takes the game's own format.
std::vector<float> samplesIn(const std::string& raw) {
    std::vector<float> out(raw.size() / sizeof(float));
    std::memcpy(out.data(), raw.data(), out.size() * sizeof(float));
    return out;
}

bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Nothing to play closes the device, so the audio thread stops waking the game; the next sound
// opens it again and is heard whole, from its first sample to its last.
TEST(WindowSound, AnIdleDeviceClosesAndTheNextSoundIsHeardWhole) {
    TempDir dir;
    const auto file = dir.path / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    const auto clips = sounds::synthesize();
    const auto tick =
        std::find_if(clips.begin(), clips.end(), [](const auto& c) { return c.name == sounds::kTick; });
    ASSERT_NE(tick, clips.end());
    window::SdlSound sound(clips);
    ASSERT_TRUE(sound.hasDevice()) << sound.problem();
    sound.play(sounds::kTick);
    EXPECT_TRUE(waitFor([&] { return !sound.deviceOpen(); }, 5))
        << "the device stayed open with nothing to play";
    for (int round = 0; round < 2; ++round) {
        sound.play(sounds::kTick);
        ASSERT_TRUE(waitFor([&] { return !sound.deviceOpen(); }, 5));
        // The disk driver starts its file again at each opening: it holds this round alone.
        const auto heard = samplesIn(readAll(file));
        const auto first = std::find_if(heard.begin(), heard.end(), [](float f) { return f != 0.0f; });
        ASSERT_NE(first, heard.end()) << "round " << round;
        const auto at = static_cast<std::size_t>(first - heard.begin());
        ASSERT_GE(heard.size() - at, tick->samples.size()) << "the end of the sound was cut";
        const auto from =
            std::find_if(tick->samples.begin(), tick->samples.end(), [](float f) { return f != 0.0f; });
        EXPECT_TRUE(std::equal(from, tick->samples.end(), first)) << "round " << round;
        EXPECT_TRUE(std::all_of(first + (tick->samples.end() - from), heard.end(),
                                [](float f) { return f == 0.0f; }));
    }
    unsetenv("SDL_AUDIODRIVER");
}

// The window may close while the device is still opening: the helper ends first, nothing leaks.
TEST(WindowSound, ClosingWhileTheDeviceOpensIsSafe) {
    TempDir dir;
    const auto file = dir.path / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    for (int k = 0; k < 3; ++k) {
        window::SdlSound sound(sounds::synthesize(), sounds::kSampleRate, false);
        sound.openDevice();
        sound.play(sounds::kRight);
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(WindowSound, NoDeviceMeansSilenceAndOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    {
        window::SdlSound sound(sounds::synthesize());
        EXPECT_FALSE(sound.hasDevice());
        for (int k = 0; k < 100; ++k) sound.play(sounds::kButton);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(said.rfind("quiz: no sound device (", 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

}  // namespace
