#include "game/Verdict.h"

#include <algorithm>
#include <cmath>

#include "game/Motion.h"
#include "game/ScreenLayout.h"
#include "language/InterfaceTexts.h"
#include "language/Language.h"
#include "lives/LivesState.h"
#include "platform/Engine.h"
#include "platform/JoinedText.h"
#include "progress/Score.h"
#include "quiz/Buttons.h"
#include "quiz/Soru.h"

namespace {

constexpr platform::Color kTimeUpColour = platform::rgb255(255, 181, 71);
constexpr float kPopRise = 8;             // layout units it rises from, below its place
constexpr float kPopRiseSeconds = 0.25f;  // real time it takes to rise
constexpr float kPopFadeSeconds = 0.5f;   // the end of its time, in which it fades out

// Writes the text only when the label shows something else.
void setText(platform::Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

void Verdict::onCreate() {
    engine().signal<events::RoundEnded>().subscribe(*this, [this](const auto& e) { heard_ = e; });
}

void Verdict::onStart() {
    lastRealTime_ = engine().time().realtimeSinceStartup;
}

void Verdict::onFrame() {
    const float now = engine().time().realtimeSinceStartup;
    const float dt = now - lastRealTime_;
    lastRealTime_ = now;

    auto* hub = peer<Buttons>();
    const bool resultShown = hub && hub->panel && hub->panel->shown;
    if (resultShown && heard_) {
        auto* soru = peer<Soru>();
        answer = soru ? (soru->sahih ? soru->sCevap : soru->iCevap) : std::string();
        if (heard_->outcome == events::Outcome::timeUp) {
            outcome = "timeout";
            chosen = -1;
            flashLeft = 0;
        } else {
            outcome = heard_->outcome == events::Outcome::right ? "right" : "wrong";
            chosen = static_cast<std::int32_t>(heard_->chosen);
            flashLeft = flashSeconds;
        }
    }
    heard_.reset();
    if (!resultShown) flashLeft = 0;
    if (flashLeft > 0) flashLeft = std::max(0.0f, flashLeft - dt);
    // The first frame of a result keeps its whole flash: the time before it belonged to the question.
    show(dt);
}

void Verdict::show(float dt) {
    auto* language = peer<Language>();
    const auto& words = texts::phrases(language ? language->dil : 0);
    platform::Color colour = platform::kWhite;
    // Every frame shows the verdict, but a text is built only when it would read differently.
    if (outcome == "right") {
        if (text != words.right) text = words.right;
        colour = platform::kGreen;
    } else if (outcome == "wrong") {
        platform::setJoined(text, {words.wrong, answer});
        colour = platform::kRed;
    } else if (outcome == "timeout") {
        // A time-out names the right answer, as a wrong answer does.
        platform::setJoined(text, {words.timeUp, answer});
        colour = kTimeUpColour;
    } else {
        text.clear();
    }
    setText(verdictT, text);
    if (verdictT) verdictT->color = colour;
    auto* score = peer<Score>();
    if (pop) {
        // The points come in on the card as the lit answer goes, so the light never covers them
        // (it lies over the first answer's place, which is the card's top row); a time-out has none.
        const bool drawn = outcome != "timeout" && flashLeft <= 0;
        pop->shown = drawn;
        const bool up = drawn && score && score->popScoreT && score->popScoreT->enabled;
        popSeconds_ = up ? popSeconds_ + dt : 0;
        // It rises into place as it appears, stands whole for a second, then fades out. With less
        // motion asked for, it stands still and whole, and goes at once.
        const auto* motion = peer<Motion>();
        const bool moving = up && !(motion && motion->reduced);
        const float rise = moving ? 1 - std::clamp(popSeconds_ / kPopRiseSeconds, 0.0f, 1.0f) : 0;
        pop->offsetY = kPopRise * rise * rise;
        pop->opacity = moving ? std::clamp(score->popTimer / kPopFadeSeconds, 0.0f, 1.0f) : 1.0f;
    }

    auto* hub = peer<Buttons>();
    const bool resultShown = hub && hub->panel && hub->panel->shown;
    raise(resultShown, score);
    platform::GameObject* chosenButton = nullptr;
    if (hub && chosen >= 0) {
        auto* button = chosen == 1 ? hub->tr : hub->fa;
        for (auto* o : {firstAnswer, secondAnswer}) {
            if (o && button && o->widget() == button) chosenButton = o;
        }
    }
    // The card takes the answers' place: drawn under its fade, they would show through it.
    for (auto* o : {firstAnswer, secondAnswer}) {
        if (o) o->opacity = resultShown ? 0.0f : 1.0f;
    }
    auto* soru = peer<Soru>();
    static const std::string kNoAnswer;
    const std::string& chosenText = !soru ? kNoAnswer : chosen == 1 ? soru->sCevap : soru->iCevap;
    auto light = [&](platform::GameObject* face, platform::Label* label, bool on, const std::string& mark) {
        if (!face) return;
        face->shown = on;
        if (!on) return;
        // Over the chosen answer, wherever the layout put it.
        if (chosenButton && face->parent() && chosenButton->parent()) {
            face->rect.x = chosenButton->worldX() - face->parent()->worldX();
            face->rect.y = chosenButton->worldY() - face->parent()->worldY();
            face->rect.width = chosenButton->rect.width;
            face->rect.height = chosenButton->rect.height;
        }
        if (label) platform::setJoined(label->text, {mark, " \u00B7 ", chosenText});
    };
    const bool lit = flashLeft > 0 && chosenButton;
    light(flashRight, flashRightT, lit && outcome == "right", words.rightMark);
    light(flashWrong, flashWrongT, lit && outcome == "wrong", words.wrongMark);
}

void Verdict::raise(bool resultShown, const Score* score) {
    auto* lives = peer<LivesState>();
    const bool pointsLeft = outcome != "timeout" && score && score->popScoreT && score->popScoreT->enabled;
    raised = resultShown && lives && !lives->playable() && !pointsLeft;
    if (!verdictBox || !verdictBox->parent()) return;
    const auto home = laidOutRect(*verdictBox);
    if (!home) return;
    const float y = raised && points ? points->worldY() - verdictBox->parent()->worldY() : home->y;
    // It moves at once: the notice fades in under it, and a slide would pass over the notice.
    if (verdictBox->rect.y != y) verdictBox->rect.y = y;
}

void Verdict::fields(platform::FieldVisitor& v) const {
    v.field("outcome", outcome);
    v.field("text", text);
    v.field("answer", answer);
    v.field("chosen", chosen);
    v.field("flashSeconds", flashSeconds);
    v.field("flashLeft", flashLeft);
    v.field("popOpacity", pop ? pop->opacity : 1.0f);
    v.field("raised", raised);
}
