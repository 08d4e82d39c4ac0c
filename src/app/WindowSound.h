#pragma once
// The window's sound: the game's synthesized clips played through SDL2's audio, mixed in the
// audio callback. play() only hands a clip number to the audio thread through a small lock-free
// ring, so a frame never waits for the sound device. The device opens on a helper thread (finding
// none can take a tenth of a second), so the picture never waits for it either; a sound asked for
// before it first opens is dropped, not played late. SDL2's audio thread wakes every buffer while
// a device is open, paused or not, so after half a second with nothing to play the helper closes
// the device and the game sleeps; the next sound opens it again and is heard
// whole. With no device (no sound card, a server, SDL_AUDIODRIVER naming nothing usable) the game
// plays silently and says so once on stderr.
#include <SDL.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/SoundPlayer.h"
#include "sound/SoundBank.h"

namespace window {

class SdlSound final : public platform::SoundPlayer {
  public:
    // Opens the device at once (and waits for it) unless `openNow` is false; then openDevice()
    // does, later.
    explicit SdlSound(const std::vector<sounds::Clip>& clips, int sampleRate = sounds::kSampleRate,
                      bool openNow = true);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Adds clips, before the device opens (later ones are ignored): the window synthesizes them
    // once its first picture is up.
    void load(const std::vector<sounds::Clip>& clips);
    // Starts opening the sound device on the helper thread, once, and returns at once.
    void openDevice();
    // Waits until the first opening has ended, one way or the other; true when a device opened.
    bool waitForDevice();
    void play(std::string_view name) override;
    // A device opened (it may be closed now for want of anything to play).
    bool hasDevice() const { return ready_.load(std::memory_order_acquire); }
    // The device is open now: something plays, or played less than kIdleSeconds ago.
    bool deviceOpen() const { return device_.load(std::memory_order_acquire) != 0; }
    // Why there is no sound, when there is none; read it after waitForDevice().
    const std::string& problem() const { return problem_; }

    static constexpr int kVoices = 12;           // sounds at once; a further one waits for a free voice
    static constexpr double kIdleSeconds = 0.5;  // of silence before the device closes

  private:
    void run();
    bool open();
    static void callback(void* self, Uint8* stream, int bytes);
    void mix(float* out, int frames);
    bool requestsWaiting() const {
        return head_.load(std::memory_order_acquire) != tail_.load(std::memory_order_acquire);
    }

    std::vector<std::vector<float>> clips_;
    // Looked up by a view of the name, so playing a sound builds no text.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> byName_;
    int sampleRate_;
    bool started_ = false;  // the main thread's: openDevice() was called
    std::string problem_;   // the helper's until firstOpenDone_

    std::thread helper_;
    std::mutex mutex_;
    std::condition_variable wake_;  // the helper waits on it: a stop, an idle device, a sound
    bool stop_ = false, firstOpenDone_ = false, audioInit_ = false;
    std::atomic<bool> ready_{false}, idle_{false};
    std::atomic<SDL_AudioDeviceID> device_{0};
    int samplesPerCallback_ = 512, silentCallbacks_ = 0;  // the audio thread's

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
