#pragma once
// One kind of event the game tells (a round ended, a level moved): the engine keeps one signal
// per event type (Engine::signal<Event>()), the component that owns the event emits it, and the
// components that care listen.
//
// Rules:
// - Delivery is synchronous: emit() returns after every listener has heard the event, in the
//   order they subscribed.
// - A listener belongs to the component that subscribed it and never runs once that component is
//   removed; a destroyed component's listeners are dropped, so a scene reload leaves none behind.
// - A listener subscribed while the event is being told hears the next one, not this one.
// - Emitting with no listener, or subscribing, allocates only for the listener itself.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Scene.h"

namespace platform {

// What the engine keeps of each signal without knowing its event.
class SignalBase {
  public:
    virtual ~SignalBase() = default;
};

// One address per event type, the same in every file that names the type.
template <class Event>
inline constexpr char signalTypeKey = 0;

template <class Event>
class Signal : public SignalBase {
  public:
    using Handler = std::function<void(const Event&)>;

    // `handler` hears every later emit while `listener` lives.
    void subscribe(const Component& listener, Handler handler) {
        if (telling_ == 0) dropDead();
        listeners_.push_back(
            std::make_shared<Listener>(Listener{listener.lifetime(), &listener, std::move(handler)}));
    }

    void emit(const Event& e) {
        ++telling_;
        const std::size_t n = listeners_.size();
        for (std::size_t k = 0; k < n; ++k) {
            // Held by a copy: a handler that subscribes may move the list.
            const std::shared_ptr<Listener> l = listeners_[k];
            if (l->alive()) l->handler(e);
        }
        --telling_;
    }

    // Listeners whose component still lives (for tests).
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& l : listeners_) n += l->alive() ? 1 : 0;
        return n;
    }

  private:
    struct Listener {
        std::weak_ptr<const void> life;
        const Component* owner;
        Handler handler;
        bool alive() const { return !life.expired() && !owner->destroyed(); }
    };

    void dropDead() {
        std::erase_if(listeners_, [](const std::shared_ptr<Listener>& l) { return l->life.expired(); });
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    int telling_ = 0;  // emits in progress: the list is not pruned under them
};

}  // namespace platform
