#include "quiz/Buttons.h"

#include "platform/Engine.h"
#include "quiz/Round.h"
#include "quiz/Timer.h"

namespace {

void show(platform::GameObject* o, bool shown) {
    if (o) o->shown = shown;
}

}  // namespace

void Buttons::onStart() {
    show(panel, false);
    show(timer, false);
    show(ilkPanel, true);
    show(levelUp, false);
    show(intenet, false);
}

void Buttons::clicked() {
    // Bound to the start and new-question buttons, so it runs again with every question; the
    // answer buttons must still score one click once.
    if (listening_) return;
    listening_ = true;
    auto& e = engine();
    if (tr) {
        tr->addListener([&e] {
            if (auto* b = e.findComponent<Buttons>()) b->dogru();
        });
    }
    if (fa) {
        fa->addListener([&e] {
            if (auto* b = e.findComponent<Buttons>()) b->yanlis();
        });
    }
}

void Buttons::dogru() {
    if (auto* round = peer<Round>()) round->choose(events::Answer::second);
}

void Buttons::yanlis() {
    if (auto* round = peer<Round>()) round->choose(events::Answer::first);
}

// The pop-up score is Score's: the scene's binding of this button hides it too.
void Buttons::Closelevel() {
    show(levelUp, false);
    show(ilkPanel, true);
    show(panel, false);
    if (auto* countdown = peer<Timer>()) countdown->currentTime = countdown->startingTime;
    show(timer, false);
}
