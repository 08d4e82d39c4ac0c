#include "lives/HealthTime.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "keys/SavedKeys.h"
#include "lives/LivesState.h"
#include "lives/LivesSteps.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"

namespace {

// The network time is UTC cut to the minute; a correct device clock three hours east of UTC is
// three hours to three hours and a minute ahead of it, plus the request's time.
constexpr double kAgreementLow = 10785;
constexpr double kAgreementHigh = 10865;
// A day or more between the device clock and the world clock is more than any time zone makes: the
// world clock's time is not to be trusted, and the player is told so.
constexpr double kUntrustedGap = 24 * 3600;
constexpr std::string_view kTimeKey = "currentDateTime";
// What a reply that is not JSON is cut at: the key, a quote, a colon and a quote.
constexpr std::string_view kMarker = "currentDateTime\":\"";
constexpr std::size_t kMinuteText = 16;  // "YYYY-MM-DDTHH:MM"
// Far more minutes than any maximum of lives, and still a whole number a float holds exactly.
constexpr float kMostMinutes = 1 << 20;
constexpr const char* kPauseNotice = "Oyunu duraklatmayınız !";

using platform::numtext::general;

std::vector<std::string> splitAt(const std::string& text, std::string_view marker) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const auto at = text.find(marker, from);
        if (at == std::string::npos) break;
        pieces.push_back(text.substr(from, at - from));
        from = at + marker.size();
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// The panel's own widgets come before those inside them (the button's caption is a label too).
template <class W>
W* firstWidget(platform::GameObject& o) {
    for (auto& child : o.children()) {
        if (auto* w = child->widgetAs<W>()) return w;
    }
    for (auto& child : o.children()) {
        if (auto* w = firstWidget<W>(*child)) return w;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- helpers

platform::Button* HealthTime::offlineButton() const {
    return offline ? firstWidget<platform::Button>(*offline) : nullptr;
}

platform::Label* HealthTime::offlineLabel() const {
    return offline ? firstWidget<platform::Label>(*offline) : nullptr;
}

void HealthTime::showOffline(bool buttonInteractable) {
    if (clockNotice) showClockNotice(false);
    if (offline) offline->shown = true;
    if (auto* button = offlineButton()) button->interactable = buttonInteractable;
}

std::string HealthTime::clockNoticeText() const {
    return engine().store().getInt(keys::kDil, 0) == 1 ? untrustedEn : untrustedTr;
}

void HealthTime::showClockNotice(bool on) {
    clockNotice = on;
    if (!offline) return;
    offline->shown = on;
    // The panel's own message is about the network, which is there: the notice takes its place.
    for (auto& child : offline->children()) {
        if (child->name.rfind("Language.", 0) == 0) child->shown = !on;
    }
    if (auto* l = offlineLabel()) l->text = on ? clockNoticeText() : std::string();
}

// ---------------------------------------------------------------- hooks

void HealthTime::onStart() {
    auto& s = engine().store();
    auto& t = engine().time();
    realTemp = 0;
    paused = false;
    reache = 1;
    realCount = 0;
    realTemp = 0;

    if (offline) offline->shown = false;
    if (auto* button = offlineButton()) button->interactable = false;
    t.timeScale = 1;

    view.eksiTimer = view.eksiTimerS = 1;
    lives::readFrameClockStart(s, yeni, timer, a);

    auto* lives = peer<LivesState>();
    if (yeni != 0 && lives) {
        if (lives->health < lives->healthMax) {
            dNow = engine().clock().now();
            if (lives::checkPeriod(*lives, dNow, healthP, timer)) startTask(Finish());
        } else {
            timer = lives::kSecondsPerLife;
            healthP = 0;
            dNow = engine().clock().now();
            FirstTime();
        }
    }
    // The first run with this clock asks whether the network is there; the lives are the game's.
    if (yeni == 0) startTask(GetText());
    if (lives) view.showLives(*lives);
    realEksi = timer;
}

void HealthTime::onFrame() {
    auto& s = engine().store();
    auto* lives = peer<LivesState>();
    auto& t = engine().time();

    // Offline: once a second of real time the restart control follows the network.
    if (offline && offline->shown) {
        reache -= deltaTime;
        if (reache <= 0) {
            if (auto* button = offlineButton()) button->interactable = engine().network().reachable();
            reache = 1;
        }
    }

    deltaTime = realDeltaTime();

    // The notice follows the player's language.
    if (clockNotice && !paused) {
        if (auto* l = offlineLabel(); l && l->text != clockNoticeText()) l->text = clockNoticeText();
    }

    // The poll runs on scaled time, so while the game is paused only the offline retry runs.
    reache -= t.deltaTime;
    if (reache <= 0) {
        if (engine().network().reachable()) {
            t.timeScale = 1;
        } else {
            showOffline(false);
            t.timeScale = 0;
        }
        reache = 1;
    }

    if (paused) {
        showOffline(false);
        if (auto* l = offlineLabel()) l->text = kPauseNotice;
        t.timeScale = 0;
    }

    if (!lives) return;
    view.showLives(*lives);
    view.countdownStep(*lives, timer);

    if (lives->health < lives->healthMax && a) {
        timer -= deltaTime;
        realEksi -= deltaTime;
        s.setFloat(keys::kTimer, timer);
        realCount = t.realtimeSinceStartup - timer;
        if (timer <= 0) {
            const float c = realCount - realTemp;
            realTemp += c;
            realCount = c;
            // The countdown ran its minute, and any time past zero (the app in the background)
            // counts whole minutes more; the rest of a minute carries into the next countdown,
            // which the refill step shortens by it. A countdown never gives less than one life,
            // and the next one is never shorter than what is left of its minute.
            const float overshoot = -timer;
            healthP =
                1 + static_cast<std::int32_t>(std::min(overshoot / lives::kSecondsPerLife, kMostMinutes));
            realEksi = lives::kSecondsPerLife - std::fmod(overshoot, lives::kSecondsPerLife);
            engine().log().line(general(realEksi) + "   temp: " + general(realTemp) +
                                "      co: " + general(realCount) + "++" + std::to_string(healthP));
            startTask(Finish());
            a = false;
        }
    }

    if (lives->health == lives->healthMax) {
        timer = lives::kSecondsPerLife;
        healthP = 0;
        realEksi += deltaTime;
    }

    view.followSpends(*lives, t.deltaTime);
}

void HealthTime::onQuit() {}

platform::Task HealthTime::webGet(const std::string& address, std::optional<std::string>& body) {
    body = co_await engine().httpGet(address);
}

// ---------------------------------------------------------------- tasks

platform::Task HealthTime::GetText() {
    // Marked done before the reply comes, so the first-run values are given once per install.
    yeni = 1;
    engine().store().setInt(keys::kYeni, 1);
    std::optional<std::string> body;
    co_await webGet(probe, body);
    if (!body || body->empty()) {
        if (offline) offline->shown = true;
        engine().time().timeScale = 0;
    } else {
        engine().time().timeScale = 1;
        startTask(NetSaat());
    }
}

platform::Task HealthTime::NetSaat() {
    std::optional<std::string> body;
    co_await webGet(url, body);
    std::optional<platform::DateTime> served;
    if (body && !body->empty()) {
        splitSaat = splitAt(*body, kMarker);
        // The reply is read as JSON, whatever its spacing; a body that is not JSON (or an engine
        // with no JSON reader) is cut at the marker. A time that is missing, too short or does not read is as
        // good as no reply.
        std::optional<std::string> value = engine().json().textField(*body, kTimeKey);
        if (!value && splitSaat.size() > 1) value = splitSaat[1];
        if (value && value->size() >= kMinuteText) {
            sSaat = value->substr(0, kMinuteText);
            served = platform::DateTime::parseIsoMinutes(sSaat);
        }
    }
    clockServed = served.has_value();
    if (!served) {
        showOffline(false);
        engine().time().timeScale = 0;
        co_return;
    }
    engine().time().timeScale = 1;
    _dateNow = *served;
    dNow = engine().clock().now();
    if (!a) FirstTime();
}

platform::Task HealthTime::Finish() {
    co_await NetSaat();
    dNow = engine().clock().now();
    const double gap = std::fabs((dNow - _dateNow).totalSeconds());
    // A world clock far off is told on the panel; the countdown the reply armed asks it again.
    if (clockServed && gap >= kUntrustedGap) {
        showClockNotice(true);
        co_return;
    }
    if (gap < kAgreementLow || gap > kAgreementHigh) co_return;
    if (clockNotice) showClockNotice(false);

    engine().store().setInt(keys::kHealthP, healthP);
    engine().store().setFloat(keys::kTimer, timer);
    Reward();
    if (timer <= 0) a = false;
}

// ---------------------------------------------------------------- operations

void HealthTime::Reward() {
    auto& s = engine().store();
    auto* lives = peer<LivesState>();
    if (!lives) return;
    if (realEksi - timer < 0) {
        if (lives->health >= lives->healthMax) {
            lives->capInMemory();
            healthP = 0;
        }
        const float x = std::fmod(timer - realEksi, lives::kSecondsPerLife);
        timer = realEksi = lives::kSecondsPerLife - x;
    }
    engine().log().line(general(realEksi) + "he: " + std::to_string(healthP));

    lives->add(healthP);
    healthP = 0;
    s.setInt(keys::kHealthP, 0);
    s.setFloat(keys::kTimer, timer);
    lives->restartPeriod(dNow, lives::kSecondsPerLife);
    engine().log().line(general(timer));
}

void HealthTime::FirstTime() {
    auto& s = engine().store();
    auto* lives = peer<LivesState>();
    if (!lives) return;
    _firstTime = _dateNow;
    lives->beginPeriod(dNow);
    s.setFloat(keys::kFirst, firstTime);
    EndTime();
}

void HealthTime::EndTime() {
    auto& s = engine().store();
    auto* lives = peer<LivesState>();
    if (!lives) return;
    _endTime = _firstTime.addSeconds(lives::kSecondsPerLife);
    lives->endPeriod(lives::kSecondsPerLife);
    endTime = 0;
    s.setFloat(keys::kEnd, endTime);
    dateNow = firstTime;
    dNow = lives->periodStart();
    lives->markNow();
    timer = static_cast<float>((lives->periodEnd() - dNow).totalSeconds());
    s.setFloat(keys::kNow, dateNow);
    a = true;
}

void HealthTime::RestartGame() {
    // The engine holds the reload back until the click (or frame) that asked for it is over, so
    // the steps after it still act on this scene.
    engine().loadScene(engine().sceneName());
    engine().time().timeScale = 1;
    if (offline) offline->shown = false;
    if (auto* button = offlineButton()) button->interactable = false;
}

void HealthTime::useAddresses(std::string worldClock, std::string probeSite) {
    url = std::move(worldClock);
    probe = std::move(probeSite);
}

void HealthTime::Deleteall() {
    engine().store().deleteAll();
    engine().log().line("silindi");
}

void HealthTime::fields(platform::FieldVisitor& v) const {
    const auto* lives = peer<LivesState>();
    v.field("sSaat", sSaat);
    v.field("health", lives ? lives->health : 0);
    v.field("healthP", healthP);
    v.field("healthMax", lives ? lives->healthMax : 0);
    view.fields(v);
    v.field("paused", paused);
    v.field("reache", reache);
    v.field("deltaTime", deltaTime);
    v.field("realCount", realCount);
    v.field("realTemp", realTemp);
    v.field("realEksi", realEksi);
}
