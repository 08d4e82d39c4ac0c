#include "game/LivesGate.h"

#include "lives/LivesState.h"
#include "quiz/Buttons.h"

void LivesGate::onFrame() {
    auto* lives = peer<LivesState>();
    open = !lives || lives->playable();
    auto* hub = peer<Buttons>();
    if (!hub) return;
    if (hub->baslaButton) hub->baslaButton->interactable = open;
    if (hub->yeniSoruButton) hub->yeniSoruButton->interactable = open;
}

void LivesGate::fields(platform::FieldVisitor& v) const {
    v.field("open", open);
}
