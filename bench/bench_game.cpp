// What a frame, a flush and a start-up cost, with every component in the scene.
//
// The flush figures come in pairs: the store as the game has it (writes only the keys that
// changed, nothing at all after a frame that changed nothing) and a baseline that rewrites every
// key at every flush; both run on a real SQLite file in a temporary folder.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScene.h"
#include "quiz/BankData.h"
#include "quiz/BankTable.h"
#include "quiz/Database.h"
#include "quiz/Round.h"
#include "quiz/Soru.h"

namespace {

using bench::MeasuredBackend;
using bench::Scene;

// From wherever the game is, to a question on show: press new question (or start), then close
// what comes first, as a player does: the new level's panel (it opens at that press, after the
// result) or the interstitial (a second after it), pressing again if the question still waits.
bool toQuestion(Scene& s) {
    bool press = true;
    for (int frames = 0; frames < 240; ++frames) {  // four seconds of the game's time at most
        if (s.ads->close()) {
            press = true;
        } else if (s.shown("Buttons.levelUp")) {
            s.click("Buttons.closeLevel");
            press = true;
        } else if (s.shown("Buttons.timer")) {
            return true;
        } else if (press) {
            if (!s.click("Buttons.yeniSoruButton") && !s.click("Buttons.baslaButton")) return false;
            press = false;
        }
        s.frame();
    }
    return false;
}

// Clicks the answer that is right for the question on show.
bool answerRight(Scene& s) {
    auto* soru = s.engine->findComponent<Soru>();
    return soru && s.click(soru->sahih ? "Buttons.tr" : "Buttons.fa");
}

// ---------------------------------------------------------------- frames

// One frame of the whole scene while a question counts down. Arg 0: store in memory; 1: SQLite.
void BM_Frame_QuestionView(benchmark::State& state) {
    bench::TempDir dir;
    MeasuredBackend* backend = nullptr;
    auto store = state.range(0) ? bench::sqliteStore(dir.path / "prefs.sqlite", false, &backend) : nullptr;
    Scene s(std::move(store));
    s.frame(3);
    if (!toQuestion(s)) {
        state.SkipWithError("the question view did not open");
        return;
    }
    const auto writesBefore = s.store().storageWrites();
    std::int64_t frames = 0;
    for (auto _ : state) {
        s.frame();
        ++frames;
        if (!s.shown("Buttons.timer")) {  // the countdown ran out: the next question
            state.PauseTiming();
            toQuestion(s);
            state.ResumeTiming();
        }
    }
    state.counters["storage_writes_per_frame"] = benchmark::Counter(
        static_cast<double>(s.store().storageWrites() - writesBefore) / static_cast<double>(frames));
}
BENCHMARK(BM_Frame_QuestionView)->Arg(0)->Arg(1)->ArgName("sqlite");

// One frame of the whole scene with the level panel open, after a right answer reached the
// top of the level bar.
void BM_Frame_LevelView(benchmark::State& state) {
    auto store = std::make_unique<platform::PreferenceStore>();
    bench::seedReturningPlayer(*store);
    store->setFloat("skor", 99.5f);
    Scene s(std::move(store));
    s.frame(3);
    if (!toQuestion(s) || !answerRight(s)) {
        state.SkipWithError("could not answer a question");
        return;
    }
    // The new level's panel opens at the press on after the result.
    s.frame(3);
    s.click("Buttons.yeniSoruButton");
    s.frame(3);
    if (!s.shown("Buttons.levelUp")) {
        state.SkipWithError("the level panel did not open");
        return;
    }
    for (auto _ : state) {
        s.frame();
    }
    if (!s.shown("Buttons.levelUp")) state.SkipWithError("the level panel closed by itself");
}
BENCHMARK(BM_Frame_LevelView);

// ---------------------------------------------------------------- flushes

// The frame that changed nothing: the game writes its keys again with the values they have, and
// the flush that ends the frame finds nothing to write. With full lives the refill period is
// re-armed to the clock's whole second, so one frame a second (of 60) has a change to write:
// file_writes_per_game_second is 1 and every other frame touches no file. Arg 1: the baseline
// rewrites every key at every flush.
void BM_Flush_FrameThatChangedNothing(benchmark::State& state) {
    bench::TempDir dir;
    MeasuredBackend* backend = nullptr;
    const bool baseline = state.range(0) != 0;
    Scene s(bench::sqliteStore(dir.path / "prefs.sqlite", false, &backend));
    s.frame(3);
    if (!toQuestion(s)) {
        state.SkipWithError("the question view did not open");
        return;
    }
    s.frame();
    const auto writesBefore = s.store().storageWrites();
    const auto backendBefore = backend->writes;
    std::int64_t frames = 0;
    for (auto _ : state) {
        s.frame();
        if (baseline) backend->rewriteEverything();
        ++frames;
        if (!s.shown("Buttons.timer")) {
            state.PauseTiming();
            toQuestion(s);
            state.ResumeTiming();
        }
    }
    // The store's own count: a flush with nothing to write does not reach the file.
    state.counters["store_writes_per_frame"] = benchmark::Counter(
        static_cast<double>(s.store().storageWrites() - writesBefore) / static_cast<double>(frames));
    state.counters["file_writes_per_frame"] = benchmark::Counter(
        static_cast<double>(backend->writes - backendBefore) / static_cast<double>(frames));
    state.counters["file_writes_per_game_second"] = benchmark::Counter(
        static_cast<double>(s.store().storageWrites() - writesBefore) * 60.0 / static_cast<double>(frames));
}
BENCHMARK(BM_Flush_FrameThatChangedNothing)->Arg(0)->Arg(1)->ArgName("baseline");

// Times the frames that score an answer, one per iteration. `prepare` brings the scene to an
// answered question before each (untimed) and returns an error text when it cannot. write_us is
// the part of the frame spent in the SQLite transaction, keys_per_flush the keys it wrote.
template <class Prepare>
void timeScoredAnswers(benchmark::State& state, Scene& s, MeasuredBackend& backend, Prepare prepare) {
    double writeSeconds = 0;
    std::uint64_t keys = 0;
    std::int64_t answers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (const char* error = prepare()) {
            state.SkipWithError(error);
            break;
        }
        const double w0 = backend.seconds;
        const auto k0 = backend.keysWritten;
        state.ResumeTiming();
        s.frame();
        state.PauseTiming();
        writeSeconds += backend.seconds - w0;
        keys += backend.keysWritten - k0;
        ++answers;
        s.frame(2);
        state.ResumeTiming();
    }
    if (answers > 0) {
        state.counters["write_us"] = benchmark::Counter(writeSeconds * 1e6 / static_cast<double>(answers));
        state.counters["keys_per_flush"] =
            benchmark::Counter(static_cast<double>(keys) / static_cast<double>(answers));
    }
}

// The frame that scores a right answer: the score, the achievement and the question pool (its
// count and every entry after the one answered) are saved and flushed to the SQLite file. The
// time is the whole frame; write_us is the part spent in the SQLite transaction.
void BM_Flush_ScoredAnswer(benchmark::State& state) {
    bench::TempDir dir;
    MeasuredBackend* backend = nullptr;
    Scene s(bench::sqliteStore(dir.path / "prefs.sqlite", state.range(0) != 0, &backend));
    s.frame(3);
    timeScoredAnswers(state, s, *backend, [&]() -> const char* {
        return toQuestion(s) && answerRight(s) ? nullptr : "could not answer a question";
    });
}
BENCHMARK(BM_Flush_ScoredAnswer)->Arg(0)->Arg(1)->ArgName("baseline")->Unit(benchmark::kMicrosecond);

// A Turkish bank of `size` questions for as long as this lives, built from the banks' table
// format: the shipped table's rows over and over, each question numbered so no two are alike.
class LargerBank {
  public:
    explicit LargerBank(std::int32_t size) {
        Database::sorus = bankdata::turkish();
        if (size <= static_cast<std::int32_t>(Database::sorus.size())) return;
        const auto rows = Database::sorus;
        std::string table = "sahih\thadis\tiCevap\tsCevap\n";
        for (std::int32_t k = 0; k < size; ++k) {
            const Question& q = rows[static_cast<std::size_t>(k) % rows.size()];
            table += (q.sahih ? "true\t" : "false\t") + q.hadis + " (" + std::to_string(k) + ")\t" +
                     q.iCevap + "\t" + q.sCevap + "\n";
        }
        auto parsed = banktable::parse(table);
        if (parsed.error.empty()) Database::sorus = std::move(parsed.records);
    }
    ~LargerBank() { Database::sorus = bankdata::turkish(); }
    LargerBank(const LargerBank&) = delete;
    LargerBank& operator=(const LargerBank&) = delete;
    bool ok(std::int32_t size) const { return static_cast<std::int32_t>(Database::sorus.size()) >= size; }
};

// A scored answer's flush over a table of pool sizes (a whole English or Turkish pass, and a
// pool of a 30,000-question bank) and of the answered entry's place in the pool (first, middle,
// last). The answer takes its entry out by moving the last entry into its place, so it writes
// the count, that place and the old last key whatever the pool's size. Args: pool size, place
// in percent of the pool, baseline (1: every key of the store rewritten at every flush).
void BM_Flush_ScoredAnswerAt(benchmark::State& state) {
    const auto poolSize = static_cast<std::int32_t>(state.range(0));
    const auto place = static_cast<std::int32_t>((poolSize - 1) * state.range(1) / 100);
    LargerBank bank(poolSize);
    if (!bank.ok(poolSize)) {
        state.SkipWithError("could not build the larger bank");
        return;
    }
    bench::TempDir dir;
    MeasuredBackend* backend = nullptr;
    Scene s(bench::sqliteStore(dir.path / "prefs.sqlite", state.range(2) != 0, &backend));
    s.frame(3);
    auto* round = s.engine->findComponent<Round>();
    std::vector<std::int32_t> fullPool(static_cast<std::size_t>(poolSize));
    for (std::int32_t p = 0; p < poolSize; ++p) fullPool[static_cast<std::size_t>(p)] = p;
    timeScoredAnswers(state, s, *backend, [&]() -> const char* {
        if (!round || !toQuestion(s)) return "the question view did not open";
        // The pool stands full, saved and flushed; the question on show is the entry at `place`.
        round->replacePools(fullPool, {});
        pools::save(s.store(), "list", round->pool());
        s.store().flush();
        round->drawAt(place);
        return answerRight(s) ? nullptr : "could not answer";
    });
}
BENCHMARK(BM_Flush_ScoredAnswerAt)
    ->ArgsProduct({{300, 399, 30000}, {0, 50, 100}, {0, 1}})
    ->ArgNames({"pool", "place_pct", "baseline"})
    ->Unit(benchmark::kMicrosecond);

// A flush of 400 int keys that changed (a whole question pool rewritten), in a store that holds
// the game's keys and both pools.
void BM_Flush_400IntKeys(benchmark::State& state) {
    bench::TempDir dir;
    MeasuredBackend* backend = nullptr;
    auto store = bench::sqliteStore(dir.path / "prefs.sqlite", state.range(0) != 0, &backend);
    std::vector<std::string> names;
    for (int k = 0; k < 400; ++k) names.push_back("list" + std::to_string(k));
    for (int k = 0; k < 399; ++k) store->setInt(names[static_cast<std::size_t>(k)], k);
    store->setInt("list", 399);
    for (int k = 0; k < 30; ++k) store->setInt("listF" + std::to_string(k), k);
    store->setInt("listF", 30);
    store->flush();
    std::int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int k = 0; k < 400; ++k) store->setInt(names[static_cast<std::size_t>(k)], k + round);
        state.ResumeTiming();
        if (!store->flush()) {
            state.SkipWithError("the flush failed");
            break;
        }
    }
    state.counters["keys_in_store"] = benchmark::Counter(static_cast<double>(store->values().size()));
}
BENCHMARK(BM_Flush_400IntKeys)->Arg(0)->Arg(1)->ArgName("baseline")->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- start-up

// From nothing to the first frame drawn: the store file opened and read (a game in progress
// with both pools), the banks built, every creation step and set-up run, one frame.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    bench::TempDir dir;
    const auto file = dir.path / "prefs.sqlite";
    {
        Scene s(bench::sqliteStore(file, false, nullptr));
        s.frame(3);
        for (int n = 0; n < 12; ++n) {
            if (!toQuestion(s)) break;
            s.click(n % 3 ? "Buttons.tr" : "Buttons.fa");
            s.frame(3);
        }
        s.engine->quit();
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench::forgetBanks();
        state.ResumeTiming();
        {
            Scene s(bench::sqliteStore(file, false, nullptr));
            s.frame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
