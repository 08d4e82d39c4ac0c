// The window's sound on SDL's own drivers: the disk driver writes what the mixer made, so the test
// hears it; a driver that cannot open leaves the game silent, with one line on stderr.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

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
    ASSERT_TRUE(sound.hasDevice()) << sound.problem();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(heardIn(readAll(file))) << "a sound asked for before the device opened was played late";
    sound.play(sounds::kRight);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(heardIn(readAll(file)));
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
