#pragma once
// The window's sound: the game's synthesized clips played through SDL2's audio, mixed in the
// audio callback. play() only hands a clip number to the audio thread through a small lock-free
// ring, so a frame never waits for the sound device. With no device (no sound card, a server,
// SDL_AUDIODRIVER naming nothing usable) the game plays silently and says so once on stderr.
#include <SDL.h>

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/SoundPlayer.h"
#include "sound/SoundBank.h"

namespace window {

class SdlSound final : public platform::SoundPlayer {
  public:
    // Opens the device at once unless `openNow` is false; then openDevice() does, later.
    explicit SdlSound(const std::vector<sounds::Clip>& clips, int sampleRate = sounds::kSampleRate,
                      bool openNow = true);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Adds clips, before the device opens (later ones are ignored): the window synthesizes them
    // once its first picture is up.
    void load(const std::vector<sounds::Clip>& clips);
    // Opens the sound device, once; sounds asked for before it are not heard. With no device the
    // game plays silently and says so once.
    void openDevice();
    void play(std::string_view name) override;
    bool hasDevice() const { return device_ != 0; }
    // Why there is no sound, when there is none.
    const std::string& problem() const { return problem_; }

    static constexpr int kVoices = 12;  // sounds at once; a further one waits for a free voice

  private:
    void open();
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, int frames);

    std::vector<std::vector<float>> clips_;
    // Looked up by a view of the name, so playing a sound builds no text.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
    SDL_AudioDeviceID device_ = 0;
    bool audioInit_ = false, opened_ = false;
    int sampleRate_;
    std::string problem_;

    // Requests from the main thread (the one writer of head_) to the audio thread (the one
    // writer of tail_).
    std::array<int, 64> requests_{};
    std::atomic<unsigned> head_{0}, tail_{0};

    struct Voice {
        int clip = -1;
        std::size_t at = 0;
    };
    std::array<Voice, kVoices> voices_{};  // the audio thread's alone
};

}  // namespace window
