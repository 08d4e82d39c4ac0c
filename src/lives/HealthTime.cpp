#include "lives/HealthTime.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "keys/SavedKeys.h"
#include "lives/LivesSteps.h"
#include "platform/Engine.h"
#include "quiz/Buttons.h"

namespace {

constexpr std::int32_t kHealthFloor = 3;
constexpr std::int32_t kFirstRunLives = 3;
// The network time is UTC cut to the minute; a correct device clock three hours east of UTC is
// three hours to three hours and a minute ahead of it, plus the request's time.
constexpr double kAgreementLow = 10785;
constexpr double kAgreementHigh = 10865;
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
    auto* b = peer<Buttons>();
    return b && b->intenet ? firstWidget<platform::Button>(*b->intenet) : nullptr;
}

platform::Label* HealthTime::offlineLabel() const {
    auto* b = peer<Buttons>();
    return b && b->intenet ? firstWidget<platform::Label>(*b->intenet) : nullptr;
}

void HealthTime::showOffline(bool buttonInteractable) {
    if (auto* b = peer<Buttons>(); b && b->intenet) b->intenet->shown = true;
    if (auto* button = offlineButton()) button->interactable = buttonInteractable;
}

// ---------------------------------------------------------------- hooks

void HealthTime::onStart() {
    auto& s = engine().store();
    auto& t = engine().time();
    realTemp = 0;
    lives::syncLives(s, health, healthMax);

    paused = false;
    reache = 1;
    realCount = 0;
    realTemp = 0;

    if (auto* b = peer<Buttons>(); b && b->intenet) b->intenet->shown = false;
    if (auto* button = offlineButton()) button->interactable = false;
    t.timeScale = 1;

    lives::readFrameClockStart(s, lastBasari, eksiTimer, eksiTimerS, yeni, timer, a);

    if (yeni != 0) {
        if (health < healthMax) {
            if (lives::checkPeriod(s, engine().clock(), fTime, eTime, dNow, healthP, timer))
                startTask(Finish());
        } else {
            timer = lives::kSecondsPerLife;
            healthP = 0;
            dNow = engine().clock().now();
            FirstTime();
        }
    }
    if (yeni == 0) {
        lives::writeFreshLives(s, kFirstRunLives);
        lives::readFreshLives(s, lastBasari, health, healthMax, healthP);
        startTask(GetText());
    }
    lives::showLives(healthT, health, healthMax, livesShown_);
    realEksi = timer;
}

void HealthTime::onFrame() {
    auto& s = engine().store();
    auto& t = engine().time();
    auto* buttons = peer<Buttons>();

    // Offline: once a second of real time the restart control follows the network.
    if (buttons && buttons->intenet && buttons->intenet->shown) {
        reache -= deltaTime;
        if (reache <= 0) {
            if (auto* button = offlineButton()) button->interactable = engine().network().reachable();
            reache = 1;
        }
    }

    deltaTime = realDeltaTime();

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

    lives::showLives(healthT, health, healthMax, livesShown_);
    lives::countdownStep(timerT, health, healthMax, timer, countdownShown_);
    lives::livesGate(s, buttons, health, s.getInt(keys::kHealth) < 1);

    if (health < healthMax && a) {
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

    if (health == healthMax) {
        timer = lives::kSecondsPerLife;
        healthP = 0;
        realEksi += deltaTime;
    }

    // A drop of the stored achievement is a wrong answer: it costs a life.
    lives::spendOnFall(s, lastBasari, health, {eksi, eksiTimer, eksiTimerS, eksiB}, t.deltaTime);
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
        if (auto* b = peer<Buttons>(); b && b->intenet) b->intenet->shown = true;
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
    if (gap < kAgreementLow || gap > kAgreementHigh) co_return;

    lives::saveLivesAndCountdown(engine().store(), health, healthP, healthMax, timer);
    Reward();
    if (timer <= 0) a = false;
}

// ---------------------------------------------------------------- operations

void HealthTime::Reward() {
    auto& s = engine().store();
    if (realEksi - timer < 0) {
        if (health >= healthMax) {
            health = healthMax;
            healthP = 0;
        }
        const float x = std::fmod(timer - realEksi, lives::kSecondsPerLife);
        timer = realEksi = lives::kSecondsPerLife - x;
    }
    engine().log().line(general(realEksi) + "he: " + std::to_string(healthP));

    lives::grantPendingLives(s, health, healthP, healthMax, timer);
    lives::restartPeriod(s, fTime, eTime, dNow, lives::kSecondsPerLife);
    engine().log().line(general(timer));
}

void HealthTime::FirstTime() {
    auto& s = engine().store();
    _firstTime = _dateNow;
    lives::beginPeriod(s, fTime, dNow);
    s.setFloat(keys::kFirst, firstTime);
    EndTime();
}

void HealthTime::EndTime() {
    auto& s = engine().store();
    _endTime = _firstTime.addSeconds(lives::kSecondsPerLife);
    lives::endPeriod(s, eTime, fTime, lives::kSecondsPerLife);
    endTime = 0;
    s.setFloat(keys::kEnd, endTime);
    dateNow = firstTime;
    lives::markNow(s, dNow, fTime);
    timer = static_cast<float>((eTime - dNow).totalSeconds());
    s.setFloat(keys::kNow, dateNow);
    a = true;
}

void HealthTime::RestartGame() {
    // The engine holds the reload back until the click (or frame) that asked for it is over, so
    // the steps after it still act on this scene.
    engine().loadScene(engine().sceneName());
    engine().time().timeScale = 1;
    if (auto* b = peer<Buttons>(); b && b->intenet) b->intenet->shown = false;
    if (auto* button = offlineButton()) button->interactable = false;
}

void HealthTime::useAddresses(std::string worldClock, std::string probeSite) {
    url = std::move(worldClock);
    probe = std::move(probeSite);
}

void HealthTime::HealthMaxU() {
    lives::raiseHealthMax(engine().store(), healthMax);
}

void HealthTime::HealthMaxD() {
    lives::lowerHealthMax(engine().store(), healthMax, kHealthFloor);
}

void HealthTime::Deleteall() {
    engine().store().deleteAll();
    engine().log().line("silindi");
}

void HealthTime::fields(platform::FieldVisitor& v) const {
    v.field("sSaat", sSaat);
    v.field("health", health);
    v.field("healthP", healthP);
    v.field("healthMax", healthMax);
    v.field("eksiTimer", eksiTimer);
    v.field("eksiTimerS", eksiTimerS);
    v.field("lastBasari", lastBasari);
    v.field("eksiB", eksiB);
    v.field("paused", paused);
    v.field("reache", reache);
    v.field("deltaTime", deltaTime);
    v.field("realCount", realCount);
    v.field("realTemp", realTemp);
    v.field("realEksi", realEksi);
}
