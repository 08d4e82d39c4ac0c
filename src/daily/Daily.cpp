#include "daily/Daily.h"

#include <cmath>

#include "daily/DailyPicker.h"
#include "daily/DailyTexts.h"
#include "keys/PlayerKeys.h"
#include "language/Language.h"
#include "platform/Engine.h"
#include "quiz/Round.h"
#include "quiz/Timer.h"
#include "sound/Sound.h"
#include "sound/SoundBank.h"

namespace {

void show(platform::GameObject* o, bool shown) {
    if (o) o->shown = shown;
}

void write(platform::Label* l, const std::string& text) {
    if (l && l->text != text) l->text = text;
}

std::int32_t bankSize(std::int32_t dil) {
    const auto* bank = pools::bank(dil);
    return bank ? static_cast<std::int32_t>(bank->size()) : 0;
}

}  // namespace

std::int32_t Daily::language() const {
    auto* l = peer<Language>();
    return keys::dailyLanguage(l ? l->dil : 0);
}

std::int32_t Daily::today() const {
    return daily::dayNumber(engine().clock().now());
}

void Daily::load() {
    dil_ = language();
    record_ = daily::DayRecord::load(engine().store(), dil_);
}

void Daily::save() {
    record_.save(engine().store(), dil_);
    refresh();
}

void Daily::onStart() {
    show(card, false);
    settleClosed();
}

// A day left behind is closed as the game starts or the date changes with the card closed, so
// the figures and the dump are true; when there is nothing to close nothing is written.
void Daily::settleClosed() {
    load();
    seenToday_ = today();
    const auto before = record_.marks;
    const auto hadBest = record_.best;
    daily::settle(record_, seenToday_);
    if (record_.marks != before || record_.best != hadBest) save();
    showWords();
}

void Daily::Open() {
    if (!card) return;
    load();
    seenToday_ = today();
    const auto offer = daily::settle(record_, seenToday_);
    show(card, true);
    wordsIn_ = -1;
    switch (offer) {
        case daily::Today::Fresh:
            daily::begin(record_, today());
            showNext();
            break;
        case daily::Today::Playing:
            showNext();
            break;
        case daily::Today::Done:
            save();
            showResult();
            break;
        case daily::Today::ClockBehind:
            save();
            showBehind();
            break;
    }
}

void Daily::Close() {
    if (choicePending_) scoreChoice();
    choicePending_ = false;
    show(card, false);
    state = "closed";
    position = -1;
    showWords();
}

void Daily::First() {
    if (state != "question") return;
    choicePending_ = true;
    choseSecond_ = false;
}

void Daily::Second() {
    if (state != "question") return;
    choicePending_ = true;
    choseSecond_ = true;
}

void Daily::Next() {
    if (state != "answer") return;
    // The day may have ended under the last question: its rest is time's up.
    const auto offer = daily::settle(record_, today());
    if (offer == daily::Today::Playing) {
        showNext();
    } else {
        save();
        showResult();
    }
}

void Daily::Share() {
    // The result on the card: today's, or the latest day's while the clock is behind it.
    if ((state != "result" && state != "behind") || share.empty()) return;
    const auto& t = dailytexts::forLanguage(dil_);
    switch (engine().share().share(share)) {
        case platform::Shared::copied:
            write(noteT, t.copied);
            break;
        case platform::Shared::offered:
            write(noteT, t.offered);
            break;
        case platform::Shared::nowhere:
            write(noteT, t.notShared);
            break;
    }
}

void Daily::showNext() {
    refresh();
    const auto k = record_.marks.size();
    const auto* bank = pools::bank(dil_);
    if (!bank || k >= positions.size()) {
        save();
        showResult();
        return;
    }
    position = positions[k];
    const auto& q = (*bank)[static_cast<std::size_t>(position)];
    sahih = q.sahih;
    daily::questionShown(record_);
    save();

    secondsLeft = Timer::kQuestionSeconds;
    choicePending_ = false;
    state = "question";
    show(play, true);
    show(result, false);
    write(questionT, q.hadis);
    write(firstT, q.iCevap);
    write(secondT, q.sCevap);
    write(verdictT, "");
    shownSeconds_.show(timerT, secondsLeft, [this](float v) { return dailytexts::decimal(v, dil_); });
    show(engine().find("Daily.timerT"), true);
    if (first) first->interactable = true;
    if (second) second->interactable = true;
    show(engine().find("Daily.next"), false);
    showWords();
}

void Daily::scoreChoice() {
    choicePending_ = false;
    const bool isRight = choseSecond_ == sahih;
    daily::answered(record_, isRight, secondsLeft);
    save();
    const auto& t = dailytexts::forLanguage(dil_);
    if (isRight) {
        endQuestion((std::string(t.right) + " +" + dailytexts::decimal(secondsLeft, dil_)).c_str(),
                    sounds::kRight);
    } else {
        endQuestion((std::string(t.wrong) + " " + dailytexts::decimal(-secondsLeft, dil_)).c_str(),
                    sounds::kWrong);
    }
}

void Daily::endQuestion(const char* verdict, const char* sound) {
    state = "answer";
    playSound(sound);
    const auto* bank = pools::bank(dil_);
    std::string words = verdict;
    if (bank && position >= 0 && static_cast<std::size_t>(position) < bank->size()) {
        const auto& q = (*bank)[static_cast<std::size_t>(position)];
        if (record_.marks.back() != daily::kRight)
            words += " · " + std::string(dailytexts::forLanguage(dil_).answerWas) + " " +
                     (q.sahih ? q.sCevap : q.iCevap);
    }
    write(verdictT, words);
    if (first) first->interactable = false;
    if (second) second->interactable = false;
    show(engine().find("Daily.timerT"), false);
    show(engine().find("Daily.next"), true);
    showWords();
}

void Daily::showResult() {
    state = "result";
    position = -1;
    show(play, false);
    show(result, true);
    write(noteT, dailytexts::forLanguage(dil_).tomorrow);
    showWords();
}

void Daily::showBehind() {
    state = "behind";
    position = -1;
    show(play, false);
    show(result, record_.finished());
    write(noteT, dailytexts::forLanguage(dil_).clockBehind);
    showWords();
}

void Daily::onFrame() {
    // The card speaks one language: a switch while it is open closes it, as leaving would.
    if (card && card->shown && language() != dil_) Close();
    const bool open = card && card->shown;
    if (!open && (today() != seenToday_ || language() != dil_)) settleClosed();
    if (openT && wordsIn_ != language() && !open) showWords();
    if (state != "question") return;

    if (choicePending_) {
        scoreChoice();
        return;
    }
    const float before = secondsLeft;
    secondsLeft -= realDeltaTime();
    // A tick as the countdown passes each of its last whole seconds; zero is the time-out's sound.
    for (int k = Sound::kTickSeconds; k >= 1; --k) {
        if (before > static_cast<float>(k) && secondsLeft <= static_cast<float>(k)) {
            playSound(sounds::kTick);
            break;
        }
    }
    if (secondsLeft <= 0) {
        secondsLeft = 0;
        daily::timedOut(record_);
        save();
        endQuestion(dailytexts::forLanguage(dil_).timeUp, sounds::kTimeout);
        return;
    }
    const auto tenth = static_cast<float>(std::round(static_cast<double>(secondsLeft) * 10) / 10);
    shownSeconds_.show(timerT, tenth, [this](float v) { return dailytexts::decimal(v, dil_); });
}

void Daily::playSound(const char* name) {
    if (engine().store().getInt(keys::kSes, 1) != 0) engine().sound().play(name);
}

void Daily::showMarks() {
    for (std::size_t k = 0; k < marks.size(); ++k) {
        auto* l = marks[k];
        if (!l) continue;
        const bool over = k < record_.marks.size() && !(state == "question" && k + 1 == record_.marks.size());
        const char m = over ? record_.marks[k] : ' ';
        // A mark says it in a sign as well as a colour.
        write(l, m == daily::kRight ? "✓" : m == daily::kWrong ? "✗" : m == daily::kTimeUp ? "◷" : "·");
        l->color = m == daily::kRight   ? platform::kGreen
                   : m == daily::kWrong ? platform::kRed
                                        : platform::Color{0.66f, 0.69f, 0.83f, 1};
    }
}

// The dump's figures, from the record held.
void Daily::refresh() {
    const std::int32_t now = today();
    date = record_.day > 0 ? daily::dayStart(record_.day).text().substr(0, 10) : std::string();
    // Worked out again only when the day or the language changed.
    if (positionsDay_ != record_.day || positionsDil_ != dil_) {
        positions = record_.day > 0 ? daily::positionsOf(record_.day, bankSize(dil_), dil_)
                                    : std::vector<std::int32_t>{};
        positionsDay_ = record_.day;
        positionsDil_ = dil_;
    }
    pattern = record_.marks;
    answered = static_cast<std::int32_t>(record_.marks.size()) - (state == "question" ? 1 : 0);
    right = record_.rightCount();
    total = record_.total;
    streak = daily::streakOn(record_, now);
    bestStreak = record_.bestStreak;
    best = record_.best.value_or(0);
    share = record_.finished() ? dailytexts::shareText(record_.day, record_.marks, record_.total, dil_) : "";
}

// The card's words in its language; the start view's button in the player's.
void Daily::showWords() {
    refresh();
    const std::int32_t lang = card && card->shown ? dil_ : language();
    wordsIn_ = lang;
    const auto& t = dailytexts::forLanguage(lang);
    // Played today: the button says so, in a sign.
    const bool playedToday = record_.day == seenToday_ && record_.finished() && lang == dil_;
    write(openT, playedToday ? std::string(t.open) + " ✓" : std::string(t.open));
    if (!card || !card->shown) return;
    write(titleT,
          record_.day > 0 ? std::string(t.title) + " · " + dailytexts::dateText(record_.day, dil_) : t.title);
    write(progressT, std::string(t.question) + " " + std::to_string(record_.marks.size()) + " / " +
                         std::to_string(keys::kDailyQuestions));
    write(nextT,
          record_.marks.size() >= static_cast<std::size_t>(keys::kDailyQuestions) ? t.seeResult : t.next);
    write(resultT, std::to_string(right) + "/" + std::to_string(keys::kDailyQuestions) + " " + t.rightOf +
                       " · " + dailytexts::decimal(total, dil_) + " " + t.points);
    std::string line =
        std::string(t.streak) + " " + std::to_string(streak) + " " + (streak == 1 ? t.day : t.days);
    if (record_.best) line += " · " + std::string(t.best) + " " + dailytexts::decimal(*record_.best, dil_);
    write(streakT, line);
    // On screen the first line: the squares are the marks above, drawn in signs and colours.
    write(shareT, share.substr(0, share.find('\n')));
    write(shareButtonT, t.share);
    showMarks();
}

void Daily::fields(platform::FieldVisitor& v) const {
    v.field("state", state);
    v.field("date", date);
    v.field("positions", positions);
    v.field("answered", answered);
    v.field("pattern", pattern);
    v.field("right", right);
    v.field("total", total);
    v.field("streak", streak);
    v.field("bestStreak", bestStreak);
    v.field("best", best);
    v.field("share", share);
    v.field("secondsLeft", secondsLeft);
    v.field("position", position);
}
