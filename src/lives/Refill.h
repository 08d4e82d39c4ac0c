#pragma once
// A rewarded refill reaches every lives controller the scene carries, so none of them writes an
// older count back over it later in the same frame. Header only: whoever grants the refill finds
// the controllers by peer lookup and sets their fields, with no call into this folder's code.
#include "keys/SavedKeys.h"
#include "lives/FrameHealthTime.h"
#include "lives/HealthTime.h"
#include "lives/dateHealth.h"
#include "platform/Engine.h"

namespace lives {

template <class Controller>
void takeStoredLives(Controller* c, const platform::PreferenceStore& store) {
    if (!c) return;
    c->health = store.getInt(keys::kHealth, c->health);
    c->healthMax = store.getInt(keys::kHealthmax, c->healthMax);
}

// The main controller's lives back to its maximum, stored; every other controller carried takes
// the stored count and maximum into its fields.
inline void refillEveryController(const platform::Component& asker) {
    auto& store = asker.engine().store();
    if (auto* main = asker.peer<dateHealth>()) {
        main->health = main->healthMax;
        store.setInt(keys::kHealth, main->health);
    }
    takeStoredLives(asker.peer<HealthTime>(), store);
    takeStoredLives(asker.peer<FrameHealthTime>(), store);
}

}  // namespace lives
