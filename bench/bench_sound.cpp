// What synthesizing the game's sounds at start-up costs, beside a baseline that only allocates
// and zeroes buffers of the same lengths (the part no synthesis can avoid).
#include <benchmark/benchmark.h>

#include <vector>

#include "sound/SoundBank.h"

namespace {

void BM_SynthesizeSounds(benchmark::State& state) {
    std::vector<std::size_t> lengths;
    std::size_t samples = 0;
    for (const auto& c : sounds::synthesize()) {
        lengths.push_back(c.samples.size());
        samples += c.samples.size();
    }
    for (auto _ : state) {
        if (state.range(0)) {
            std::vector<std::vector<float>> buffers;
            for (std::size_t n : lengths) buffers.emplace_back(n, 0.0f);
            benchmark::DoNotOptimize(buffers);
        } else {
            auto clips = sounds::synthesize();
            benchmark::DoNotOptimize(clips);
        }
    }
    state.counters["samples"] = static_cast<double>(samples);
}
BENCHMARK(BM_SynthesizeSounds)->Arg(0)->Arg(1)->ArgName("baseline")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
