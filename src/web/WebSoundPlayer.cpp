#include "web/WebSoundPlayer.h"

#include <emscripten.h>

namespace web {
namespace {

// clang-format off
// The page's audio context exists once the player has touched the page; each clip becomes an
// audio buffer the first time it plays.
EM_JS(int, web_audio_running, (), {
    const audio = Module.quizAudio;
    return audio && audio.ctx && audio.ctx.state === "running" ? 1 : 0;
});
EM_JS(void, web_play, (const char* name, const float* samples, int count, int rate), {
    const audio = Module.quizAudio;
    if (!audio || !audio.ctx || audio.ctx.state !== "running") return;
    const key = UTF8ToString(name);
    let buffer = audio.buffers.get(key);
    if (!buffer) {
        buffer = audio.ctx.createBuffer(1, count, rate);
        buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
        audio.buffers.set(key, buffer);
    }
    const source = audio.ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.ctx.destination);
    source.start();
});
// clang-format on

}  // namespace

void WebSoundPlayer::play(std::string_view name) {
    // Synthesized when the first sound can be heard, not while the page draws its first frame.
    if (!web_audio_running()) return;
    if (clips_.empty()) clips_ = sounds::synthesize();
    for (const auto& clip : clips_) {
        if (clip.name != name || clip.samples.empty()) continue;
        web_play(clip.name.c_str(), clip.samples.data(), static_cast<int>(clip.samples.size()),
                 sounds::kSampleRate);
        return;
    }
}

}  // namespace web
