#include "app/WindowSound.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace window {

namespace {

// The sound libraries below SDL print their own complaints straight to stderr when there is no
// card (ALSA a dozen lines); the game says it once, in its own words, so they are kept quiet
// while the device opens. Only this start-up moment is silenced; SDL keeps its error text.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

SdlSound::SdlSound(const std::vector<sounds::Clip>& clips, int sampleRate, bool openNow)
    : sampleRate_(sampleRate) {
    load(clips);
    if (openNow) openDevice();
}

void SdlSound::load(const std::vector<sounds::Clip>& clips) {
    if (opened_) return;  // the audio thread reads the clips from then on
    for (const auto& c : clips) {
        byName_[c.name] = static_cast<int>(clips_.size());
        clips_.push_back(c.samples);
    }
}

void SdlSound::openDevice() {
    if (opened_) return;
    opened_ = true;
    {
        QuietStderr quiet;
        open();
    }
    if (device_ == 0) {
        std::cerr << "quiz: no sound device (" << (problem_.empty() ? "none found" : problem_)
                  << "); the game plays silently\n";
        // Never played, so not kept: the clips are some 400 KB of samples.
        std::vector<std::vector<float>>().swap(clips_);
        byName_.clear();
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

void SdlSound::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    audioInit_ = true;
    SDL_AudioSpec want{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 23 ms: a tap sounds with the click
    want.callback = &SdlSound::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device wants, so the callback always mixes mono floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ != 0) return;
    problem_ = SDL_GetError();
    // With no device, the audio subsystem would go on looking for one: SDL's ALSA driver rereads
    // its whole configuration every few seconds, thousands of allocations each time, for a sound
    // the game never plays.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioInit_ = false;
}

SdlSound::~SdlSound() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play(std::string_view name) {
    if (device_ == 0) return;
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    const unsigned head = head_.load(std::memory_order_relaxed);
    // A full ring drops the sound rather than wait: dozens of sounds in one callback's time
    // are not a sound anyone would hear apart.
    if (head - tail_.load(std::memory_order_acquire) >= requests_.size()) return;
    requests_[head % requests_.size()] = it->second;
    head_.store(head + 1, std::memory_order_release);
}

void SdlSound::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSound*>(self)->mix(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(sizeof(float)));
}

void SdlSound::mix(float* out, int frames) {
    // New sounds take free voices; with none free the oldest request waits for the next callback.
    unsigned tail = tail_.load(std::memory_order_relaxed);
    const unsigned head = head_.load(std::memory_order_acquire);
    for (; tail != head; ++tail) {
        auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip < 0; });
        if (free == voices_.end()) break;
        *free = Voice{requests_[tail % requests_.size()], 0};
    }
    tail_.store(tail, std::memory_order_release);

    std::fill(out, out + frames, 0.0f);
    for (auto& v : voices_) {
        if (v.clip < 0) continue;
        const auto& clip = clips_[static_cast<std::size_t>(v.clip)];
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(frames), clip.size() - v.at);
        for (std::size_t k = 0; k < n; ++k) out[k] += clip[v.at + k];
        v.at += n;
        if (v.at >= clip.size()) v.clip = -1;
    }
    // Each clip peaks at 0.6; only several at once can reach the edge.
    for (int k = 0; k < frames; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

}  // namespace window
