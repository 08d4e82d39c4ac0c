#include "app/WindowSound.h"

#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace window {

namespace {

// ALSA, below SDL, prints its own complaints straight to stderr when there is no card (a dozen
// lines); the game says it once, in its own words. The device opens on a helper thread while the
// window's thread may write to stderr (QUIZ_TIMING's figures, --log's lines), so stderr itself
// is never borrowed: ALSA alone is told to keep quiet, through its error handler, in the same
// library SDL loads. Without ALSA there is nothing to quiet.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    static const bool once = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open, as SDL keeps it
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
            set(&ignoreAlsaError);
        return true;
    }();
    (void)once;
}

}  // namespace

SdlSound::SdlSound(const std::vector<sounds::Clip>& clips, int sampleRate, bool openNow)
    : sampleRate_(sampleRate) {
    load(clips);
    if (openNow) {
        openDevice();
        waitForDevice();
    }
}

void SdlSound::load(const std::vector<sounds::Clip>& clips) {
    if (started_) return;  // the audio thread reads the clips from then on
    for (const auto& c : clips) {
        byName_[c.name] = static_cast<int>(clips_.size());
        clips_.push_back(c.samples);
    }
}

void SdlSound::openDevice() {
    if (started_) return;
    started_ = true;
    helper_ = std::thread(&SdlSound::run, this);
}

bool SdlSound::waitForDevice() {
    if (!started_) return false;
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return firstOpenDone_; });
    return hasDevice();
}

// The helper thread: the first opening (SDL's audio drivers probed, which on Linux any thread may
// do), then closing the device when it falls idle and opening it again when a sound comes.
void SdlSound::run() {
    bool opened = false;
    quietAlsa();
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            problem_ = SDL_GetError();
        } else {
            audioInit_ = true;
            opened = open();
            if (!opened) {
                problem_ = SDL_GetError();
                // With no device, the audio subsystem would go on looking for one: SDL's ALSA
                // driver rereads its whole configuration every few seconds, thousands of
                // allocations each time, for a sound the game never plays.
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                audioInit_ = false;
            }
        }
    }
    if (!opened) {
        const std::string line = "quiz: no sound device (" + (problem_.empty() ? "none found" : problem_) +
                                 "); the game plays silently\n";
        std::fputs(line.c_str(), stderr);
        // Never played (play() reads nothing once no device opened), so not kept: the clips are
        // some 400 KB of samples.
        std::vector<std::vector<float>>().swap(clips_);
        byName_.clear();
    }
#ifdef __GLIBC__
    // What looking for a device freed (ALSA's whole configuration, read and dropped) goes back to
    // the system.
    malloc_trim(0);
#endif
    std::unique_lock lock(mutex_);
    ready_.store(opened, std::memory_order_release);
    firstOpenDone_ = true;
    wake_.notify_all();
    if (!opened) return;
    for (;;) {
        wake_.wait(lock, [this] {
            return stop_ || (deviceOpen() && idle_.load(std::memory_order_acquire)) ||
                   (!deviceOpen() && requestsWaiting());
        });
        if (stop_) return;
        lock.unlock();
        if (deviceOpen()) {
            // Nothing has played for a while: the last buffers were silence, so closing cuts
            // nothing and clicks not. A sound asked for meanwhile waits in the ring.
            SDL_CloseAudioDevice(device_.exchange(0, std::memory_order_acq_rel));
        } else if (!open()) {
            // The device went away: the sounds asked for are dropped, as with none at all.
            tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release);
        }
        lock.lock();
    }
}

bool SdlSound::open() {
    SDL_AudioSpec want{};
    want.freq = sampleRate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a tap sounds with the click
    want.callback = &SdlSound::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device wants, so the callback always mixes mono floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) return false;
    samplesPerCallback_ = have.samples > 0 ? have.samples : want.samples;
    silentCallbacks_ = 0;
    idle_.store(false, std::memory_order_release);
    device_.store(device, std::memory_order_release);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

SdlSound::~SdlSound() {
    if (helper_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        helper_.join();  // a first opening still under way ends first: SDL's calls cannot be cut
    }
    if (const SDL_AudioDeviceID device = device_.exchange(0)) SDL_CloseAudioDevice(device);
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSound::play(std::string_view name) {
    if (!hasDevice()) return;
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    const unsigned head = head_.load(std::memory_order_relaxed);
    // A full ring drops the sound rather than wait: dozens of sounds in one callback's time
    // are not a sound anyone would hear apart.
    if (head - tail_.load(std::memory_order_acquire) >= requests_.size()) return;
    requests_[head % requests_.size()] = it->second;
    head_.store(head + 1, std::memory_order_release);
    if (!deviceOpen()) {
        { std::lock_guard lock(mutex_); }  // so the helper cannot miss the call between check and wait
        wake_.notify_one();
    }
}

void SdlSound::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSound*>(self)->mix(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(sizeof(float)));
}

void SdlSound::mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    // Once idle, the device is about to close: a new sound waits for the next opening, so the
    // close never cuts it.
    if (idle_.load(std::memory_order_acquire)) return;
    // New sounds take free voices; with none free the oldest request waits for the next callback.
    unsigned tail = tail_.load(std::memory_order_relaxed);
    const unsigned head = head_.load(std::memory_order_acquire);
    for (; tail != head; ++tail) {
        auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip < 0; });
        if (free == voices_.end()) break;
        *free = Voice{requests_[tail % requests_.size()], 0};
    }
    tail_.store(tail, std::memory_order_release);

    bool playing = tail != head;
    for (auto& v : voices_) {
        if (v.clip < 0) continue;
        const auto& clip = clips_[static_cast<std::size_t>(v.clip)];
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(frames), clip.size() - v.at);
        for (std::size_t k = 0; k < n; ++k) out[k] += clip[v.at + k];
        v.at += n;
        if (v.at >= clip.size()) v.clip = -1;
        playing = true;
    }
    // Each clip peaks at 0.6; only several at once can reach the edge.
    for (int k = 0; k < frames; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
    if (playing) {
        silentCallbacks_ = 0;
    } else if (++silentCallbacks_ == static_cast<int>(kIdleSeconds * sampleRate_ / samplesPerCallback_) + 1) {
        idle_.store(true, std::memory_order_release);
        { std::lock_guard lock(mutex_); }
        wake_.notify_one();
    }
}

}  // namespace window
