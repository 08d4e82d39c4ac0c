#include "progress/Score.h"

#include <cmath>

#include "events/LevelMoved.h"
#include "events/NewGame.h"
#include "events/RoundStarted.h"
#include "keys/SavedKeys.h"
#include "language/Language.h"
#include "lives/LivesState.h"
#include "lives/dateHealth.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "quiz/Timer.h"

namespace {

inline constexpr std::size_t kLevelUpLabel = 20;
inline constexpr std::size_t kLevelDropLabel = 21;

std::string wholeText(std::int32_t value) {
    return std::to_string(value);
}

// One sign style: a gain (and a zero) "+17.3", a loss "\u221219.0" with a true minus sign, each
// sign against its number.
std::string popText(float value) {
    const std::string digits = platform::numtext::oneDecimal(std::fabs(value));
    return (value < 0 && digits.find_first_not_of("0.,") != std::string::npos ? "\u2212" : "+") + digits;
}

}  // namespace

void Score::onCreate() {
    engine().signal<events::RoundEnded>().subscribe(*this, [this](const auto& e) { roundEnded(e); });
    engine().signal<events::RoundStarted>().subscribe(*this, [this](const auto&) { hidePop(); });
    engine().signal<events::NewGame>().subscribe(*this, [this](const auto&) { newGame(); });
}

void Score::newGame() {
    // The set-up read the store before the first run's reset wrote a new game into it.
    auto& store = engine().store();
    basari = store.getFloat(keys::kAchievement);
    if (slider) {
        slider->setMax(store.getFloat(keys::kMax));
        slider->setMin(store.getFloat(keys::kMin));
    }
    skor = store.getFloat(keys::kSkor);
}

void Score::roundEnded(const events::RoundEnded& e) {
    if (e.outcome != events::Outcome::timeUp) {
        auto& store = engine().store();
        const bool right = e.outcome == events::Outcome::right;
        const float t = right ? e.secondsLeft : -e.secondsLeft;
        // From the store: a value written there since the last frame counts.
        skor = store.getFloat(keys::kSkor, 0.0f) + t;
        store.setFloat(keys::kSkor, skor);
        popScore = t;
        basari = basari + t;
        store.setFloat(keys::kAchievement, basari);
    }
    // Every result's pop-up gets its whole time, also a wrong answer after a pop-up cut short.
    popTimer = popStart;
    if (popScoreT) popScoreT->enabled = true;
}

void Score::hidePop() {
    if (popScoreT) popScoreT->enabled = false;
}

Score::Lives Score::livesNow() {
    auto* lives = peer<LivesState>();
    return lives ? Lives{lives->health, lives->healthMax} : Lives{};
}

void Score::moveLevel(std::int32_t from, Lives before) {
    const Lives after = livesNow();
    engine().signal<events::LevelMoved>().emit({from, level, before.count, before.most, after.most});
}

void Score::sayLevelMove(bool up) {
    setLevelText(up ? kLevelUpLabel : kLevelDropLabel);
}

void Score::onStart() {
    auto& store = engine().store();
    basari = 0;
    achiv = 50;
    basariShown_.show(basariT, store.getFloat(keys::kAchievement, 0), platform::numtext::oneDecimal);
    basari = store.getFloat(keys::kAchievement, basari);
    store.setFloat(keys::kAchievement, basari);
    achiv = store.getFloat(keys::kAchiv, 50);
    if (slider) {
        slider->setMax(store.getFloat(keys::kMax, slider->max()));
        slider->setMin(store.getFloat(keys::kMin, slider->min()));
    }
    skor = store.getFloat(keys::kSkor, 0);
    levelShown_.show(levelT, store.getInt(keys::kLevel, level), wholeText);
    level = store.getInt(keys::kLevel, level);
    popTimer = kPopSeconds;
    popStart = kPopSeconds;
}

void Score::onFrame() {
    auto& store = engine().store();
    deltaTime = realDeltaTime();

    skorShown_.show(skorT, skor, platform::numtext::oneDecimal);
    fillShown_.show(fillT, skor, platform::numtext::oneDecimal);

    if (slider && sliderLevel) {
        sliderLevel->setMin(slider->min());
        sliderLevel->setMax(slider->max());
        sliderLevel->setValue(slider->value());
    }
    // The fill's colour is still last frame's here, so the mirror lags one frame behind.
    if (fill && fillLevel) fillLevel->color = fill->color;

    if (popScoreT && popScoreT->enabled) {
        popTimer -= deltaTime;
        popShown_.show(popScoreT, popScore, popText);
        popScoreT->color = popScore < 0 ? platform::kRed : platform::kGreen;
        if (popTimer <= 0) {
            popScoreT->enabled = false;
            popScore = 0;
            popTimer = popStart;
        }
    }

    const platform::Color skorColor = skor < 0 ? platform::kRed : platform::kGreen;
    if (skorT) skorT->color = skorColor;
    if (fill) fill->color = skorColor;

    if (slider) slider->setValue(skor);
    store.setFloat(keys::kSkor, skor);

    if (slider) {
        maxShown_.show(maxT, slider->max(), platform::numtext::general);
        minShown_.show(minT, slider->min(), platform::numtext::general);
    }
    store.setFloat(keys::kAchievement, basari);

    // The bar clamps the score, so an overshoot past either end counts as reaching it.
    if (slider && slider->value() == slider->max()) levelUpSteps();
    if (slider && slider->value() == slider->min()) {
        if (level <= 1) {
            levelFloor();
        } else {
            dropSteps();
        }
    }

    levelShown_.show(levelT, store.getInt(keys::kLevel, level), wholeText);
    store.setInt(keys::kLevel, level);
    store.setFloat(keys::kAchiv, achiv);
    if (slider) {
        store.setFloat(keys::kMax, slider->max());
        store.setFloat(keys::kMin, slider->min());
    }

    basariShown_.show(basariT, store.getFloat(keys::kAchievement, basari), platform::numtext::oneDecimal);
    store.setFloat(keys::kAchievement, basari);
}

void Score::Deleteall() {
    engine().store().deleteAll();
    engine().log().line("silindi");
}

// A level move leaves the result card of the answer that made it up: the level panel comes after
// it, at the player's tap on (game/LevelPanel).
void Score::levelUpSteps() {
    auto& store = engine().store();
    level += 1;
    const Lives before = livesNow();
    if (auto* lives = peer<dateHealth>()) lives->HealthMaxU();
    moveLevel(level - 1, before);
    slider->setMax(slider->max() + kLevelStepUp);
    slider->setMin(slider->min() - kLevelStepDown);
    store.setFloat(keys::kMax, slider->max());
    store.setFloat(keys::kMin, slider->min());
    zeroScoreAndBar();
    store.setFloat(keys::kSkor, skor);
    restartCountdown();
    popTimer = popStart;
}

void Score::dropSteps() {
    tempLevel = level;
    level -= 1;
    const Lives before = livesNow();
    if (auto* lives = peer<dateHealth>()) lives->HealthMaxD();
    moveLevel(level + 1, before);
    slider->setMax(slider->max() - kLevelStepUp);
    slider->setMin(slider->min() + kLevelStepDown);
    restartCountdown();
    popTimer = popStart;
    zeroScoreAndBar();
    engine().store().setFloat(keys::kSkor, skor);
}

void Score::levelFloor() {
    auto& store = engine().store();
    skor = 0;
    level = 1;
    slider->setMax(kFirstLevelMax);
    slider->setMin(kFirstLevelMin);
    store.setFloat(keys::kSkor, skor);
    store.setFloat(keys::kMax, slider->max());
    store.setFloat(keys::kMin, slider->min());
}

void Score::setLevelText(std::size_t label) {
    auto* language = peer<Language>();
    if (!levelUpT || !language) return;
    // From the language's table, not its label: a switch rewrites the labels only at Language's
    // next frame step, and the panel may open before it.
    const auto& table = language->dil == 1 ? language->en : language->tr;
    if (label < table.size() && levelUpT->text != table[label]) levelUpT->text = table[label];
}

void Score::restartCountdown() {
    if (auto* timer = peer<Timer>()) timer->currentTime = timer->startingTime;
}

// A level change starts the new level from a score of 0, reached through the Score peer as
// every other component reaches it.
void Score::zeroScoreAndBar() {
    if (auto* self = peer<Score>()) {
        if (self->slider) self->slider->setValue(0);
        self->skor = 0;
    }
}

void Score::fields(platform::FieldVisitor& v) const {
    v.field("skor", skor);
    v.field("popScore", popScore);
    v.field("basari", basari);
    v.field("level", level);
    v.field("tempLevel", tempLevel);
    v.field("achiv", achiv);
    v.field("popTimer", popTimer);
    v.field("popStart", popStart);
    v.field("deltaTime", deltaTime);
}
