#include "ads/InterAds.h"

#include <utility>

#include "events/RoundEnded.h"
#include "platform/Engine.h"
#include "quiz/Buttons.h"

void InterAds::Request() {
    auto* sdk = engine().ads();
    if (!sdk) return;
    inter = sdk->createInterstitial(idAndroid);
    // Replacing the handler lets go of the spent interstitial's closed event.
    closedHandler_ = inter->closed.attach(
        engine().mainThread(), [this](const auto& sender, const auto& e) { interClosed(sender, e); });
    inter->load(platform::AdRequest{});
}

void InterAds::Show() {
    if (inter) inter->show();
}

void InterAds::interClosed(const std::shared_ptr<platform::AdObject>&, const platform::AdEventArgs&) {
    Request();
    if (std::exchange(showing_, false)) resume_ = true;
}

bool InterAds::holdsNextQuestion() {
    if (waiting_ || showing_) return true;
    if (!due) return false;
    due = false;
    if (!inter || !inter->isLoaded()) {
        Show();  // nothing comes up: the next question starts at once
        return false;
    }
    waiting_ = true;
    return true;
}

void InterAds::onCreate() {
    engine().signal<events::RoundEnded>().subscribe(*this, [this](const auto&) { roundEnded_ = true; });
}

void InterAds::onStart() {
    girBool = false;
    girdi = 0;
    Request();
}

void InterAds::onFrame() {
    const bool ended = std::exchange(roundEnded_, false);
    auto* hub = peer<Buttons>();
    if (!hub || !hub->panel) return;
    // Every result counts, also one whose question was started and answered between two frames,
    // so the panel never looked hidden.
    if (hub->panel->shown && ended) {
        girBool = true;
        ++girdi;
    }
    if (!hub->panel->shown && girBool) girBool = false;
    if (hub->panel->shown && girdi >= kResultsPerInterstitial) {
        due = true;
        girdi = 0;
    }
    const float now = engine().time().realtimeSinceStartup;
    if (waiting_ && now - engine().lastClickRealtime() >= kAfterTapSeconds) {
        waiting_ = false;
        showing_ = true;
        Show();
    }
    // The break is over: the question the player tapped on to.
    if (std::exchange(resume_, false)) {
        auto* tapped = hub->panel->shown ? hub->yeniSoruButton : hub->baslaButton;
        if (tapped) engine().click(*tapped);
    }
}

void InterAds::fields(platform::FieldVisitor& v) const {
    v.field("idAndroid", idAndroid);
    v.field("girdi", girdi);
    v.field("girBool", girBool);
    v.field("due", due);
}
