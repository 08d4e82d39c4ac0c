// The views that tell the player what happened, drawn offscreen by the real program, each checked
// for the words it must carry (read back from the same run's dump, on objects that are drawn).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "DriverRun.h"

namespace {

// A returning player in language `dil` with `health` of 5 lives, started afresh from those keys.
std::string player(int dil, int health = 5) {
    return "store yeni1 1\nstore Health " + std::to_string(health) +
           "\nstore Healthmax 5\nstore fT \"2026-12-23 15:00:00\"\nstore eT \"2026-12-23 15:01:00\"\nstore "
           "dil " +
           std::to_string(dil) + "\nrestart\nframe 2\n";
}

// Whether the second answer of the first question (seed 1) is the right one, in language `dil`.
bool secondIsRight(int dil) {
    TempDir data;
    auto run = runDriver(player(dil) + "click Buttons.baslaButton\nframe 2\ndump\n", data.path);
    auto d = run.dumps();
    return !d.empty() && d.back()["components"]["Soru"]["sahih"].get<bool>();
}

struct View {
    const char* name;
    int dil;
    std::string script;                                      // after which the view is on screen
    std::vector<std::pair<std::string, std::string>> words;  // a drawn label and a text it must hold
};

std::vector<View> views() {
    const auto answer = [](int dil, bool right) {
        const bool second = secondIsRight(dil) == right;
        return player(dil) + "click Buttons.baslaButton\nframe 30\nclick " +
               (second ? "Buttons.tr" : "Buttons.fa") + "\nframe 70\n";
    };
    return {
        {"result-right", 0, answer(0, true), {{"Verdict.verdictT", "\u2713 Do\u011Fru!"}}},
        {"result-wrong", 1, answer(1, false), {{"Verdict.verdictT", "\u2717 Wrong \u2014 the answer was "}}},
        {"result-timeout",
         0,
         player(0) + "click Buttons.baslaButton\nframe 26 1\n",
         {{"Verdict.verdictT", "S\u00FCre doldu!"}}},
        {"out-of-lives",
         1,
         player(1, 0) + "frame 10\n",
         {{"LivesNotice.textT", "No lives left \u2014 next life in 00:"},
          {"LivesNotice.videoT", "Watch a video for full lives"}}},
        {"first-run",
         0,
         "frame 2\n",
         {{"firstRun.tr", "Her sorunun iki cevab\u0131 var"},
          {"firstRun.en", "Every question has two answers"},
          {"firstRun.heading", "Dil se\u00E7 \u00B7 Choose a language"}}},
        {"first-run-english-chosen",
         1,
         "frame 2\nclick langEn\nframe 2\n",
         {{"Language.dilDegiskenleri[0]", "Start"}, {"mainEn.label", "\u2713 EN"}}},
    };
}

TEST(Views, EachViewIsDrawnAndCarriesItsWords) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const auto& v : views()) {
        TempDir data, out;
        const auto shot = out.path / (std::string(v.name) + ".png");
        auto run = runDriver(v.script + "screenshot " + shot.string() + "\ndump\n", data.path);
        ASSERT_EQ(run.status, 0) << v.name << ": " << run.stderrText;
        EXPECT_GT(std::filesystem::file_size(shot), 10000u) << v.name << ": a blank picture";
        auto d = run.dumps();
        ASSERT_FALSE(d.empty()) << v.name;
        const auto& dump = d.back();
        for (const auto& [label, words] : v.words) {
            ASSERT_TRUE(dump["labels"].contains(label)) << v.name << ": no " << label;
            EXPECT_TRUE(dump["objects"][label]["visible"].get<bool>())
                << v.name << ": " << label << " not drawn";
            const std::string text = dump["labels"][label]["text"];
            EXPECT_NE(text.find(words), std::string::npos) << v.name << ": " << label << " says " << text;
        }
        EXPECT_EQ(run.stderrText.find("has no glyph"), std::string::npos) << v.name << ": " << run.stderrText;
    }
}

}  // namespace
