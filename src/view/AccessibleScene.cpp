#include "view/AccessibleScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "language/InterfaceTexts.h"
#include "language/Language.h"

namespace window {
namespace {

const platform::Label* labelOf(platform::Engine& engine, std::string_view name) {
    auto* o = engine.find(name);
    return o && o->visible() ? o->widgetAs<platform::Label>() : nullptr;
}

std::string textOf(platform::Engine& engine, std::string_view name) {
    const auto* l = labelOf(engine, name);
    return l && l->enabled ? l->text : std::string();
}

// Every shown text inside a button, in scene order: what it says on its face.
void wordsIn(const platform::GameObject& o, std::string& out) {
    for (const auto& child : o.children()) {
        if (!child->shown) continue;
        if (auto* l = child->widgetAs<platform::Label>(); l && l->enabled && !l->text.empty()) {
            if (!out.empty()) out += ' ';
            out += l->text;
        }
        wordsIn(*child, out);
    }
}

// A control that shows a mark or a picture gets a name in words.
std::string labelFor(platform::Engine& engine, const platform::GameObject& o, const texts::Phrases& words) {
    const std::string_view n = o.name;
    if (n == "mainTr" || n == "langTr") return words.turkish;
    if (n == "mainEn" || n == "langEn") return words.english;
    if (n == "statsOpen") return words.statistics;
    if (n == "statsClose" || n == "notice.close" || n == "Buttons.closeLevel" || n == "dailyClose")
        return words.close;
    if (n == "soundToggle") {
        auto* icon = engine.find("Sound.icon");
        auto* image = icon ? icon->widgetAs<platform::Image>() : nullptr;
        return image && image->sprite == "speaker-off" ? words.soundOff : words.soundOn;
    }
    std::string said;
    wordsIn(o, said);
    if (n == "ranksOpen") {
        // The tile's badge and the way to the next rank sit beside the button, not in it.
        const char* joint = ": ";
        for (const char* part : {"Ranks.rankText", "RankProgress.textT"}) {
            const std::string t = textOf(engine, part);
            if (t.empty()) continue;
            said += joint + t;
            joint = ", ";
        }
    }
    return said.empty() ? o.name : said;
}

// The whole seconds a countdown label shows ("9.4" or "9,4": 9).
int seconds(const std::string& shown) {
    return std::atoi(shown.c_str());
}

}  // namespace

void AccessibleScene::say(const std::string& words) {
    if (words.empty()) return;
    if (!pending_.empty()) pending_ += ' ';
    pending_ += words;
}

bool AccessibleScene::update(platform::Engine& engine, const std::vector<DrawItem>& items,
                             const std::vector<ScreenAd>& ads) {
    const Language* language = engine.findComponent<Language>();
    const std::int32_t dil = language ? language->dil : 0;
    const texts::Phrases& words = texts::phrases(dil);
    bool changed = dil != dil_ || !started_;
    dil_ = dil;

    next_.clear();
    bool fullScreenAd = false;
    for (const auto& ad : ads) {
        if (fullScreen(ad)) {
            fullScreenAd = true;
            next_.push_back({kAdCloseName, words.closeAd, adCloseBox(ad)});
        }
    }
    if (!fullScreenAd) {
        const std::size_t first = next_.size();
        for (const auto& item : items) {
            auto* b = item.object->widgetAs<platform::Button>();
            if (!b || !b->interactable || !reachable(items, ads, *item.object)) continue;
            next_.push_back({item.object->name, labelFor(engine, *item.object, words), boxOf(*item.object)});
        }
        // Reading order, as the keyboard's ring moves: rows top to bottom, each left to right.
        std::stable_sort(next_.begin() + static_cast<std::ptrdiff_t>(first), next_.end(),
                         [](const AccessibleControl& a, const AccessibleControl& b) {
                             if (std::fabs(a.box.centreY() - b.box.centreY()) > 8)
                                 return a.box.centreY() < b.box.centreY();
                             return a.box.centreX() < b.box.centreX();
                         });
    }
    if (next_ != controls_) {
        std::swap(next_, controls_);
        changed = true;
    }

    // What happened since the last frame, said in the order a player sees it.
    pending_.clear();
    // The day's ten asks and answers on its own card, in the same way.
    const bool daily = engine.find("Daily.card") && engine.find("Daily.card")->visible();
    const bool asking = daily ? labelOf(engine, "Daily.timerT") != nullptr
                              : engine.find("Buttons.timer") && engine.find("Buttons.timer")->visible();
    const std::string question =
        asking ? textOf(engine, daily ? "Daily.questionT" : "Soru.hadisT") : std::string();
    if (question != question_) {
        question_ = question;
        if (!question.empty()) {
            say(question);
            say("1: " + textOf(engine, daily ? "Daily.firstT" : "Soru.iCevapT") + ".");
            say("2: " + textOf(engine, daily ? "Daily.secondT" : "Soru.sCevapT") + ".");
        }
    }
    const std::string verdict = daily ? textOf(engine, "Daily.verdictT") + textOf(engine, "Daily.resultT")
                                      : textOf(engine, "Verdict.verdictT");
    if (verdict != verdict_) {
        verdict_ = verdict;
        say(verdict);
        const std::string pop = textOf(engine, "Score.popScoreT");
        if (!verdict.empty() && !pop.empty()) say(pop);
    }
    const std::string countdown =
        asking ? textOf(engine, daily ? "Daily.timerT" : "Timer.timerT") : std::string();
    const int band = countdown.empty() ? 2 : (seconds(countdown) < 5 ? 0 : seconds(countdown) < 10 ? 1 : 2);
    if (band < secondsBand_) say(std::to_string(band == 0 ? 5 : 10) + words.secondsLeft);
    secondsBand_ = band;
    // The level panel as it opens: the new level, its message and what it did to the lives.
    const auto* panel = engine.find("Buttons.levelUp");
    const bool levelPanel = panel && panel->visible();
    if (levelPanel && !levelPanel_) {
        say(textOf(engine, "LevelPanel.levelT") + ".");
        say(textOf(engine, "Score.levelUpT"));
        say(textOf(engine, "LevelPanel.livesT") + ".");
    }
    levelPanel_ = levelPanel;
    // The lives and the rank are said when they change, not as the game opens.
    const std::string lives = textOf(engine, "dateHealth.healthT");
    if (lives != lives_) {
        if (started_ && !lives_.empty() && !lives.empty()) say(words.lives + lives);
        lives_ = lives;
    }
    // The badge says which rank it is in no language, so a new language is no new rank.
    auto* badge = engine.find("Ranks.rankImage");
    auto* image = badge ? badge->widgetAs<platform::Image>() : nullptr;
    const std::string rank = image ? image->sprite : std::string();
    if (rank != rank_) {
        if (started_ && !rank_.empty() && !rank.empty()) say(words.rank + textOf(engine, "Ranks.rankText"));
        rank_ = rank;
    }
    started_ = true;
    if (!pending_.empty()) {
        std::swap(announcement_, pending_);
        ++announced_;
        changed = true;
    }
    return changed;
}

}  // namespace window
