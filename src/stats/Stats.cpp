#include "stats/Stats.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "keys/PlayerKeys.h"
#include "language/Language.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "quiz/Buttons.h"
#include "quiz/Timer.h"
#include "stats/StatsTexts.h"

namespace {

constexpr platform::Color kTimeoutColour{0.66f, 0.69f, 0.83f, 1};

// One decimal with a point, whatever the device's number format: the stored list is data. Whole
// tenths in integers, so no locale and no floating-point text conversion is involved.
std::string storedDecimal(float v) {
    const long tenths = std::lround(static_cast<double>(v) * 10);
    const long a = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// "-12.5", "3", "0.25": an optional minus, digits, an optional point and digits; nothing else.
bool readDecimal(std::string_view t, float& out) {
    std::size_t k = 0;
    const bool negative = !t.empty() && t[0] == '-';
    if (negative) ++k;
    double value = 0, scale = 1;
    bool digits = false, point = false;
    for (; k < t.size(); ++k) {
        const char c = t[k];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                value += (c - '0') * scale;
            } else {
                value = value * 10 + (c - '0');
            }
        } else {
            return false;
        }
    }
    if (!digits || value > 1e6) return false;
    out = static_cast<float>(negative ? -value : value);
    return true;
}

std::string joinResults(const std::vector<float>& results) {
    std::string out;
    for (float r : results) {
        if (!out.empty()) out += ' ';
        out += storedDecimal(r);
    }
    return out;
}

}  // namespace

std::vector<float> parseLastResults(const std::string& text) {
    std::vector<float> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        while (p < end && *p == ' ') ++p;
        const char* start = p;
        while (p < end && *p != ' ') ++p;
        if (start == p) break;
        float v = 0;
        if (readDecimal(std::string_view(start, static_cast<std::size_t>(p - start)), v)) out.push_back(v);
    }
    if (out.size() > Stats::kLastCount) out.erase(out.begin(), out.end() - Stats::kLastCount);
    return out;
}

std::int32_t Stats::language() const {
    auto* l = peer<Language>();
    return l ? l->dil : 0;
}

void Stats::onCreate() {
    engine().signal<events::RoundEnded>().subscribe(*this, [this](const events::RoundEnded& e) {
        const Outcome what = e.outcome == events::Outcome::right   ? kRight
                             : e.outcome == events::Outcome::wrong ? kWrong
                                                                   : kTimeout;
        // Counted under the language the question was asked in, also when the player switched
        // while it was on screen.
        record(what, what == kTimeout ? 0 : e.secondsLeft, e.bank);
        heardThisFrame_ = true;
    });
}

void Stats::onStart() {
    if (card) card->shown = false;
}

void Stats::onFrame() {
    // `outcome` tells the frame a question ended in, and only that frame.
    if (!heardThisFrame_) {
        outcome = kNone;
        outcomeSeconds = 0;
    }
    heardThisFrame_ = false;
    auto* buttons = peer<Buttons>();
    if (!buttons || !buttons->timer) return;

    const bool counting = buttons->timer->shown;
    if (openButton) openButton->interactable = !counting;
    if (card && card->shown && cardShownIn_ != language()) showCard();
}

void Stats::record(Outcome what, float secondsLeft, std::int32_t dil) {
    cardShownIn_ = -1;
    outcome = what;
    outcomeSeconds = secondsLeft;
    auto& store = engine().store();
    auto key = [dil](const char* name) { return keys::stat(name, dil); };
    auto bump = [&](const char* name) { store.setInt(key(name), store.getInt(key(name), 0) + 1); };

    float entry = 0;
    if (what == kRight) {
        bump(keys::kStatAnswered);
        bump(keys::kStatRight);
        bump(keys::kStatStreak);
        const std::int32_t streak = store.getInt(key(keys::kStatStreak), 0);
        if (streak > store.getInt(key(keys::kStatBest), 0)) store.setInt(key(keys::kStatBest), streak);
        store.setFloat(key(keys::kStatWon), store.getFloat(key(keys::kStatWon), 0) + secondsLeft);
        const auto* timer = peer<Timer>();
        const float taken = std::max(0.0f, (timer ? timer->startingTime : 25.0f) - secondsLeft);
        if (!store.hasKey(key(keys::kStatFastest)) || taken < store.getFloat(key(keys::kStatFastest), 0))
            store.setFloat(key(keys::kStatFastest), taken);
        entry = secondsLeft;
    } else {
        bump(what == kWrong ? keys::kStatAnswered : keys::kStatTimeout);
        if (what == kWrong) bump(keys::kStatWrong);
        store.setInt(key(keys::kStatStreak), 0);
        entry = what == kWrong ? -secondsLeft : 0;
    }
    auto last = parseLastResults(store.getString(key(keys::kStatLast)));
    last.push_back(entry);
    if (last.size() > kLastCount) last.erase(last.begin());
    store.setString(key(keys::kStatLast), joinResults(last));
}

void Stats::Open() {
    if (!card) return;
    card->shown = true;
    showCard();
}

void Stats::Close() {
    if (card) card->shown = false;
}

void Stats::showCard() {
    const auto& store = engine().store();
    const std::int32_t dil = language();
    cardShownIn_ = dil;
    auto key = [dil](const char* name) { return keys::stat(name, dil); };
    const auto& t = statstexts::forLanguage(dil);
    const std::int32_t right = store.getInt(key(keys::kStatRight), 0);
    const std::int32_t wrong = store.getInt(key(keys::kStatWrong), 0);
    const std::int32_t timeouts = store.getInt(key(keys::kStatTimeout), 0);
    auto set = [](platform::Label* l, std::string text) {
        if (l) l->text = std::move(text);
    };
    const std::string unit = std::string(" ") + t.seconds;
    set(titleT, t.title);
    set(bankT, t.bank);
    set(oranT, statstexts::ratioLine(t, right, right + wrong + timeouts));
    set(seriT, std::string(t.best) + " " + std::to_string(store.getInt(key(keys::kStatBest), 0)));
    set(nowT, std::string(t.current) + " " + std::to_string(store.getInt(key(keys::kStatStreak), 0)));
    set(countT, statstexts::countLine(t, right, wrong, timeouts));
    set(wonT, std::string(t.won) + " " +
                  platform::numtext::oneDecimal(store.getFloat(key(keys::kStatWon), 0)) + unit);
    set(fastT, std::string(t.fastest) + " " +
                   (store.hasKey(key(keys::kStatFastest))
                        ? platform::numtext::oneDecimal(store.getFloat(key(keys::kStatFastest), 0)) + unit
                        : std::string("—")));
    set(chartT, t.chart);

    // Bars as tall as the seconds at stake: a right answer's stands on the chart's floor, a wrong
    // one's hangs from its top, so the two differ in more than colour; a time-out is a short grey
    // stub on the floor, and the slots past the last result stay empty.
    const auto last = parseLastResults(store.getString(key(keys::kStatLast)));
    for (std::size_t k = 0; k < bar.size(); ++k) {
        if (!bar[k]) continue;
        auto& o = *bar[k];
        auto* image = o.widgetAs<platform::Image>();
        o.shown = k < last.size();
        if (!o.shown) continue;
        const float v = last[k];
        const float h = std::max(4.0f, kBarHeight * std::min(std::abs(v), 25.0f) / 25.0f);
        o.rect.height = h;
        o.rect.y = (v < 0 ? -1 : 1) * (kBarHeight - h) / 2;
        if (image) image->color = v > 0 ? platform::kGreen : v < 0 ? platform::kRed : kTimeoutColour;
    }
}

void Stats::fields(platform::FieldVisitor& v) const {
    const auto& store = engine().store();
    const std::int32_t dil = language();
    auto key = [dil](const char* name) { return keys::stat(name, dil); };
    const std::int32_t right = store.getInt(key(keys::kStatRight), 0);
    const std::int32_t played =
        right + store.getInt(key(keys::kStatWrong), 0) + store.getInt(key(keys::kStatTimeout), 0);
    v.field("outcome", outcome);
    v.field("outcomeSeconds", outcomeSeconds);
    v.field("dil", dil);
    v.field("answered", store.getInt(key(keys::kStatAnswered), 0));
    v.field("right", right);
    v.field("wrong", store.getInt(key(keys::kStatWrong), 0));
    v.field("timeouts", store.getInt(key(keys::kStatTimeout), 0));
    v.field("bestStreak", store.getInt(key(keys::kStatBest), 0));
    v.field("streak", store.getInt(key(keys::kStatStreak), 0));
    v.field("won", store.getFloat(key(keys::kStatWon), 0));
    v.field("fastest",
            store.hasKey(key(keys::kStatFastest)) ? store.getFloat(key(keys::kStatFastest), 0) : -1.0f);
    v.field("ratio", played > 0 ? static_cast<std::int32_t>(std::lround(100.0 * right / played)) : -1);
    v.field("last", parseLastResults(store.getString(key(keys::kStatLast))));
}
