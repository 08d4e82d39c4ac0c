#include "game/Motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "lives/LivesState.h"

namespace {

// Fast at first, gentle at the end: a panel arrives and settles.
float easeOut(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

}  // namespace

bool Motion::playing() const {
    if (pulseTime_ >= 0) return true;
    return std::any_of(panelTime_.begin(), panelTime_.end(), [](float t) { return t >= 0; });
}

void Motion::onFrame() {
    const float dt = first_ ? 0 : realDeltaTime();
    if (panelTime_.size() != panels.size()) {
        panelTime_.assign(panels.size(), -1);
        wasShown_.assign(panels.size(), false);
    }
    playPanels(dt);
    playHeart(dt);
    first_ = false;
}

void Motion::playPanels(float dt) {
    for (std::size_t k = 0; k < panels.size(); ++k) {
        platform::GameObject* panel = panels[k];
        if (!panel) continue;
        const bool shown = panel->visible();
        float& t = panelTime_[k];
        if (shown && !wasShown_[k] && !first_) {
            t = 0;  // the frame it turned shown draws it at the start of its way in
        } else if (t >= 0) {
            t += dt;
        }
        wasShown_[k] = shown;
        if (t >= panelSeconds || (first_ && shown) || reduced) t = -1;
        if (!shown) {
            // Waiting at the start of its way in, so a picture drawn between a click that shows it
            // and the next frame does not flash it whole for a moment.
            t = -1;
            panel->opacity = 0;
            panel->offsetY = panelRise;
        } else if (t < 0) {
            panel->opacity = 1;
            panel->offsetY = 0;
        } else {
            const float e = easeOut(panelSeconds > 0 ? t / panelSeconds : 1);
            panel->opacity = e;
            panel->offsetY = panelRise * (1 - e);
        }
    }
}

void Motion::playHeart(float dt) {
    auto* lives = peer<LivesState>();
    const std::int32_t health = lives ? lives->health : 0;
    // A life back on the clock or a refill; the lives the scene starts with are no news.
    if (!first_ && health > lastHealth_) {
        pulseTime_ = 0;
    } else if (pulseTime_ >= 0) {
        pulseTime_ += dt;
    }
    lastHealth_ = health;
    if (pulseTime_ >= pulseSeconds || reduced) pulseTime_ = -1;
    if (!heart) return;
    heart->pictureScale =
        pulseTime_ < 0 || pulseSeconds <= 0
            ? 1
            : 1 + (pulseScale - 1) * std::sin(std::numbers::pi_v<float> * pulseTime_ / pulseSeconds);
}

void Motion::fields(platform::FieldVisitor& v) const {
    v.field("panelSeconds", panelSeconds);
    v.field("panelRise", panelRise);
    v.field("pulseSeconds", pulseSeconds);
    v.field("pulseScale", pulseScale);
    v.field("reduced", reduced);
    v.field("playing", playing());
    // The panels by name, and how each is drawn now, in the same order.
    std::string names;
    std::vector<float> opacity, offsetY;
    for (auto* p : panels) {
        if (!p) continue;
        names += (names.empty() ? "" : " ") + p->name;
        opacity.push_back(p->opacity);
        offsetY.push_back(p->offsetY);
    }
    v.field("panels", names);
    v.field("opacity", opacity);
    v.field("offsetY", offsetY);
    v.field("heartScale", heart ? heart->pictureScale : 1.0f);
}
