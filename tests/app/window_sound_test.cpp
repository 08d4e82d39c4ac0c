// The window's sound on SDL's own drivers: the disk driver writes what the mixer made, so the test
// hears it; a driver that cannot open leaves the game silent, with one line on stderr.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "DriverRun.h"
#include "app/WindowSound.h"
#include "sound/SoundBank.h"

namespace {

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
    std::ifstream in(file, std::ios::binary);
    const std::string raw{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(raw.size(), 1000u);
    // The device's own format is SDL's choice; any sample far from silence in either common
    // format is the sound.
    bool heard = false;
    for (std::size_t k = 0; k + 4 <= raw.size() && !heard; k += 4) {
        float f;
        std::memcpy(&f, raw.data() + k, 4);
        std::int16_t s;
        std::memcpy(&s, raw.data() + k, 2);
        heard = (std::abs(f) > 0.2f && std::abs(f) <= 1.0f) || std::abs(s) > 6000;
    }
    EXPECT_TRUE(heard);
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
