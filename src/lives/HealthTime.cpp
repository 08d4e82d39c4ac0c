#include "lives/HealthTime.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "game/GameRoot.h"
#include "game/SavedKeys.h"
#include "platform/Engine.h"
#include "quiz/Buttons.h"

namespace {

constexpr float kPeriod = 60;
constexpr std::int32_t kHealthFloor = 3;
// The network time is UTC cut to the minute; a correct device clock three hours east of UTC is
// three hours to three hours and a minute ahead of it, plus the request's time.
constexpr double kAgreementLow = 10785;
constexpr double kAgreementHigh = 10865;
constexpr std::string_view kMarker = "currentDateTime\":\"";
constexpr const char* kPauseNotice = "Oyunu duraklatmayınız !";

// A number in its general form, as the debug lines print it.
std::string general(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// "00": rounded to a whole number, at least two digits, a minus sign only when it is below zero.
std::string twoDigits(float v) {
    const long n = std::lround(v);
    std::string digits = std::to_string(std::labs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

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

platform::DateTime readDate(platform::PreferenceStore& store, const char* key, platform::DateTime current) {
    // A text that no longer parses counts as absent: the field keeps its value.
    auto parsed = platform::DateTime::parse(store.getString(key, current.text()));
    return parsed ? *parsed : current;
}

template <class W>
W* firstWidget(platform::GameObject& o) {
    for (auto& child : o.children()) {
        if (auto* w = child->widgetAs<W>()) return w;
        if (auto* w = firstWidget<W>(*child)) return w;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- helpers

void HealthTime::sync() {
    auto& s = engine().store();
    healthMax = s.getInt(keys::kHealthmax);
    health = s.getInt(keys::kHealth);
    s.setInt(keys::kHealthmax, healthMax);
    s.setInt(keys::kHealth, health);
}

void HealthTime::livesLabel() {
    if (healthT) healthT->text = std::to_string(health) + "/" + std::to_string(healthMax);
}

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
    sync();
    _lastframetime = t.realtimeSinceStartup;

    paused = false;
    reache = 1;
    realCount = 0;
    realTemp = 0;

    if (auto* b = peer<Buttons>(); b && b->intenet) b->intenet->shown = false;
    if (auto* button = offlineButton()) button->interactable = false;
    t.timeScale = 1;

    lastBasari = s.getFloat(keys::kAchievement);
    eksiTimer = 1;
    eksiTimerS = 1;

    yeni = s.getInt(keys::kYeni, yeni);
    timer = s.getFloat(keys::kTimer);
    if (timer > 0) a = true;

    if (yeni != 0) {
        if (health < healthMax) {
            fTime = readDate(s, keys::kFT, fTime);
            eTime = readDate(s, keys::kET, eTime);
            dNow = engine().clock().now();
            const double left = (eTime - dNow).totalSeconds();
            if (left > 0) {
                healthP = 1;
                timer = std::fmod(std::fabs(static_cast<float>(left)), kPeriod);
            } else {
                const auto since = dNow - fTime;
                healthP = since.wholeMinutes();
                timer = kPeriod - std::fmod(std::fabs(static_cast<float>(since.totalSeconds())), kPeriod);
                if (healthP >= 1) startTask(Finish());
            }
        } else {
            timer = kPeriod;
            healthP = 0;
            dNow = engine().clock().now();
            FirstTime();
        }
    }
    if (yeni == 0) {
        s.setFloat(keys::kAchievement, 0);
        s.setInt(keys::kHealth, 3);
        s.setInt(keys::kHealthmax, 3);
        s.setInt(keys::kHealthP, 1);
        lastBasari = s.getFloat(keys::kAchievement);
        health = s.getInt(keys::kHealth);
        healthMax = s.getInt(keys::kHealthmax);
        healthP = s.getInt(keys::kHealthP);
        startTask(GetText());
    }
    livesLabel();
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

    deltaTime = t.realtimeSinceStartup - _lastframetime;
    _lastframetime = t.realtimeSinceStartup;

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

    livesLabel();

    if (health < healthMax) {
        if (timerT) {
            timerT->enabled = true;
            timerT->text = "00:" + twoDigits(timer);
        }
    }
    if (health >= healthMax) {
        if (timerT) timerT->enabled = false;
        timer = kPeriod;
    }

    const bool noLives = s.getInt(keys::kHealth) < 1;
    if (noLives) {
        health = 0;
        s.setInt(keys::kHealth, 0);
    }
    if (buttons) {
        if (buttons->baslaButton) buttons->baslaButton->interactable = !noLives;
        if (buttons->yeniSoruButton) buttons->yeniSoruButton->interactable = !noLives;
    }

    if (health < healthMax && a) {
        timer -= deltaTime;
        realEksi -= deltaTime;
        s.setFloat(keys::kTimer, timer);
        realCount = t.realtimeSinceStartup - timer;
        if (timer <= 0) {
            if (realEksi - realCount < 0) realEksi = -realEksi;
            const float c = realCount - realTemp;
            realTemp += c;
            realCount = c;
            healthP =
                realTemp < kPeriod ? 1 : static_cast<std::int32_t>(std::floor((c - realEksi) / kPeriod));
            engine().log().line(general(realEksi) + "   temp: " + general(realTemp) +
                                "      co: " + general(realCount) + "++" + std::to_string(healthP));
            startTask(Finish());
            a = false;
        }
    }

    if (health == healthMax) {
        timer = kPeriod;
        healthP = 0;
        realEksi += deltaTime;
    }

    // A drop of the stored achievement is a wrong answer: it costs a life.
    const float achievement = s.getFloat(keys::kAchievement);
    if (achievement < lastBasari) {
        health = s.getInt(keys::kHealth) - 1;
        s.setInt(keys::kHealth, health);
        lastBasari = achievement;
        eksiB = true;
    } else {
        lastBasari = achievement;
        if (!eksiB) return;
    }
    eksiTimer -= t.deltaTime;
    if (eksi) eksi->shown = true;
    if (eksiTimer <= 0) {
        eksiB = false;
        eksiTimer = eksiTimerS;
        if (eksi) eksi->shown = false;
    }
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
        // A reply without the marker, too short after it or with a time that does not read is
        // as good as no reply.
        if (splitSaat.size() > 1 && splitSaat[1].size() >= 16) {
            sSaat = splitSaat[1].substr(0, 16);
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

    auto& s = engine().store();
    s.setInt(keys::kHealthP, healthP);
    s.setInt(keys::kHealth, health);
    s.setInt(keys::kHealthmax, healthMax);
    s.setFloat(keys::kTimer, timer);
    healthP = s.getInt(keys::kHealthP);
    health = s.getInt(keys::kHealth);
    healthMax = s.getInt(keys::kHealthmax);
    timer = s.getFloat(keys::kTimer);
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
        const float x = std::fmod(timer - realEksi, kPeriod);
        timer = realEksi = kPeriod - x;
    }
    engine().log().line(general(realEksi) + "he: " + std::to_string(healthP));

    health = health + healthP >= healthMax ? healthMax : health + healthP;
    healthP = 0;

    s.setInt(keys::kHealth, health);
    s.setInt(keys::kHealthP, 0);
    s.setInt(keys::kHealthmax, healthMax);
    s.setFloat(keys::kTimer, timer);
    health = s.getInt(keys::kHealth, health);
    healthP = s.getInt(keys::kHealthP, healthP);
    healthMax = s.getInt(keys::kHealthmax, healthMax);
    timer = s.getFloat(keys::kTimer, timer);

    fTime = dNow;
    eTime = fTime.addSeconds(kPeriod);
    s.setString(keys::kFT, fTime.text());
    s.setString(keys::kET, eTime.text());
    engine().log().line(general(timer));
}

void HealthTime::FirstTime() {
    auto& s = engine().store();
    _firstTime = _dateNow;
    fTime = dNow;
    s.setString(keys::kFT, fTime.text());
    s.setFloat(keys::kFirst, firstTime);
    EndTime();
}

void HealthTime::EndTime() {
    auto& s = engine().store();
    _endTime = _firstTime.addSeconds(kPeriod);
    eTime = fTime.addSeconds(kPeriod);
    endTime = 0;
    s.setString(keys::kET, eTime.text());
    s.setFloat(keys::kEnd, endTime);
    dateNow = firstTime;
    dNow = fTime;
    timer = static_cast<float>((eTime - dNow).totalSeconds());
    s.setString(keys::kDN, dNow.text());
    s.setFloat(keys::kNow, dateNow);
    a = true;
}

platform::Task HealthTime::reloadNextFrame() {
    // The reload destroys this component and the button that was clicked, so it waits for the
    // next frame, where the engine puts it after the frame's hooks.
    co_await platform::nextFrame();
    engine().loadScene(kGameSceneName);
}

void HealthTime::RestartGame() {
    engine().time().timeScale = 1;
    if (auto* b = peer<Buttons>(); b && b->intenet) b->intenet->shown = false;
    if (auto* button = offlineButton()) button->interactable = false;
    startTask(reloadNextFrame());
}

void HealthTime::HealthMaxU() {
    auto& s = engine().store();
    healthMax = s.getInt(keys::kHealthmax) + 1;
    s.setInt(keys::kHealthmax, healthMax);
}

void HealthTime::HealthMaxD() {
    auto& s = engine().store();
    healthMax = s.getInt(keys::kHealthmax) - 1;
    s.setInt(keys::kHealthmax, healthMax);
    if (healthMax <= kHealthFloor) {
        healthMax = kHealthFloor;
        s.setInt(keys::kHealthmax, kHealthFloor);
    }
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
