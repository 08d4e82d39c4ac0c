#include "sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// One voice: a tone gliding from `from` to `to` Hz over its length, with a quick attack and an
// exponential fade, mixed into `out` starting at `at` seconds. `overtone` adds a softer octave
// for a brighter colour.
struct Note {
    float at, length, from, to, gain;
    float overtone = 0;
    float decay = 6;  // fade speed: higher is shorter
};

void mix(std::vector<float>& out, int rate, const Note& n) {
    const int start = static_cast<int>(n.at * static_cast<float>(rate));
    const int count = static_cast<int>(n.length * static_cast<float>(rate));
    if (out.size() < static_cast<std::size_t>(start + count)) out.resize(start + count, 0.0f);
    const int attack = std::max(1, static_cast<int>(0.004f * static_cast<float>(rate)));
    // The glide and the fade are steady ratios per sample, so each sample costs a multiply
    // rather than a power and an exponential. An exponential glide sounds even to the ear.
    const double glide = std::pow(static_cast<double>(n.to) / n.from, 1.0 / count);
    const double fade = std::exp(-static_cast<double>(n.decay) / count);
    double step = kTau * static_cast<double>(n.from) / rate, phase = 0, envelope = 1;
    for (int k = 0; k < count; ++k) {
        const double progress = static_cast<double>(k) / count;
        const double shape = std::min(1.0, static_cast<double>(k) / attack) * envelope * (1 - progress);
        const double wave = std::sin(phase) + n.overtone * std::sin(2 * phase);
        out[start + k] += static_cast<float>(n.gain * shape * wave);
        phase += step;
        step *= glide;
        envelope *= fade;
    }
}

std::vector<float> render(int rate, std::initializer_list<Note> notes) {
    std::vector<float> out;
    for (const Note& n : notes) mix(out, rate, n);
    // Never louder than the headroom the mixer counts on when several sounds overlap.
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (peak > 0.6f) {
        for (float& s : out) s *= 0.6f / peak;
    }
    return out;
}

}  // namespace

std::vector<Clip> synthesize(int rate) {
    std::vector<Clip> clips;
    // A bright rising pair of notes.
    clips.push_back(
        {kRight, render(rate, {{0, 0.12f, 880, 880, 0.4f, 0.3f}, {0.08f, 0.22f, 1319, 1319, 0.4f, 0.3f}})});
    // A low buzz that sags.
    clips.push_back({kWrong, render(rate, {{0, 0.35f, 220, 150, 0.45f, 0.6f, 3}})});
    // Two falling notes: the time ran out.
    clips.push_back(
        {kTimeout, render(rate, {{0, 0.2f, 392, 392, 0.4f, 0.2f}, {0.2f, 0.3f, 262, 262, 0.4f, 0.2f}})});
    // A soft short click.
    clips.push_back({kTick, render(rate, {{0, 0.04f, 1500, 1200, 0.3f, 0, 3}})});
    // A chirp up, then a held top note.
    clips.push_back({kLevelUp, render(rate, {{0, 0.3f, 440, 1320, 0.35f, 0.2f, 2},
                                             {0.28f, 0.3f, 1320, 1320, 0.35f, 0.3f}})});
    // A chirp down.
    clips.push_back({kLevelDown, render(rate, {{0, 0.5f, 880, 220, 0.4f, 0.2f, 2}})});
    // A bell: a fifth over the root, each fading on its own.
    clips.push_back(
        {kLife, render(rate, {{0, 0.45f, 988, 988, 0.3f, 0, 5}, {0, 0.35f, 1480, 1480, 0.2f, 0, 6}})});
    // A fanfare of three rising notes and a held fourth: a new rank.
    clips.push_back({kRankUp, render(rate, {{0, 0.12f, 523, 523, 0.35f, 0.3f},
                                            {0.12f, 0.12f, 659, 659, 0.35f, 0.3f},
                                            {0.24f, 0.12f, 784, 784, 0.35f, 0.3f},
                                            {0.36f, 0.45f, 1047, 1047, 0.35f, 0.2f}})});
    // Two soft falling notes: a rank lost, told gently.
    clips.push_back(
        {kRankDown, render(rate, {{0, 0.25f, 587, 587, 0.25f, 0.3f}, {0.22f, 0.35f, 440, 440, 0.2f, 0.2f}})});
    // The shortest of taps.
    clips.push_back({kButton, render(rate, {{0, 0.025f, 2000, 1600, 0.35f, 0, 3}})});
    // An arpeggio up a major chord.
    clips.push_back({kReward, render(rate, {{0, 0.15f, 523, 523, 0.35f, 0.3f},
                                            {0.1f, 0.15f, 659, 659, 0.35f, 0.3f},
                                            {0.2f, 0.15f, 784, 784, 0.35f, 0.3f},
                                            {0.3f, 0.35f, 1047, 1047, 0.35f, 0.3f}})});
    return clips;
}

}  // namespace sounds
