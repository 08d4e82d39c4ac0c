#pragma once
// Scene objects and components.
//
// - A scene object has a name, its own shown flag, children, components and at most one widget.
//   Drawing and clicks use visible() (shown in the hierarchy); the game's rules read `shown`.
// - A component is a plain class with public fields. It never keeps a pointer to another
//   component: it looks its peer up at each use with peer<T>(), among its own object's
//   components and then its children's (depth first), first found. A component looking up its
//   own type finds itself. The lookup compares a key that lives in the headers, so a component
//   that looks another up needs that one's header, never its compiled code.
// - The engine owns objects, widgets and components; a scene reload destroys and re-creates them.
// - Motion (opacity, offsetY, pictureScale) changes how an object is drawn, never where it is:
//   hit tests and world positions keep the resting place.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/FieldVisitor.h"
#include "platform/Task.h"
#include "platform/Widgets.h"

namespace platform {

class Engine;
class Component;

// One address per component type, the same in every file that names the type.
template <class T>
inline constexpr char componentTypeKey = 0;

// Layout: position of the object's centre relative to its parent's centre, in layout units
// (the canvas is 405 wide and 720 high; y grows downward), and its size.
struct RectTransform {
    float x = 0, y = 0, width = 0, height = 0;
};

// A drag on an object: its start, each move of the pointer (layout units), and its end.
struct DragBinding {
    std::function<void()> begin;
    std::function<void(float dx, float dy)> move;
    std::function<void()> end;
    // A key's step instead of a drag: one place back (-1) or on (+1); empty: keys do not step it.
    std::function<void(int by)> step;
};

class GameObject {
  public:
    GameObject(Engine& engine, std::string name, GameObject* parent);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    bool shown = true;
    RectTransform rect;
    // Drawn only: a fade, a slide, a pulse. A press during a short slide still reaches what the
    // player sees settling, since clicks go by `rect`.
    float opacity = 1;       // multiplies the alpha of the object and everything inside it
    float offsetY = 0;       // layout units, added to where the object and its children are drawn
    float pictureScale = 1;  // its own picture (sprite or icon) drawn this much larger, about its centre

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Engine& engine() const { return engine_; }
    // Set by the scene on objects the player can drag.
    std::unique_ptr<DragBinding> drag;

    // Shown, and every parent shown too.
    bool visible() const;
    // World position: the sum of the anchored positions up to the scene root.
    float worldX() const;
    float worldY() const;

    GameObject& addChild(std::string childName);

    template <class W>
    W& setWidget() {
        auto w = std::make_unique<W>();
        W& ref = *w;
        widget_ = std::move(w);
        return ref;
    }
    Widget* widget() const { return widget_.get(); }
    template <class W>
    W* widgetAs() const {
        // Every widget is final and tells its kind: a compare, where a dynamic_cast cost some 150
        // instructions, and the window's frame asks this hundreds of times.
        return widget_ && widget_->kind() == W::kKind ? static_cast<W*>(widget_.get()) : nullptr;
    }

    // Adds a component. Outside scene building its creation step runs at once; its set-up runs
    // before its first frame step, in the next frame.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->typeKey_ = &componentTypeKey<T>;
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    // Asks the engine to remove the component: it gets no further hooks and goes after the frame.
    void removeComponent(Component& c);

    template <class T>
    T* findComponent() const;

  private:
    void attach(std::unique_ptr<Component> c);
    friend class Engine;

    Engine& engine_;
    GameObject* parent_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<Widget> widget_;
};

class Component {
  public:
    virtual ~Component();

    // Hooks, called by the engine: creation, set-up before the first frame, frame, after-frame, quit.
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onQuit() {}

    virtual const char* typeName() const = 0;
    // Lists the plain public fields (numbers, flags, texts, lists) for the driver's dump.
    virtual void fields(FieldVisitor&) const {}

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    bool destroyed() const { return destroyed_; }
    // Unscaled seconds since this component's last frame step (or its set-up): the engine's
    // real-time frame delta, the same for every component.
    float realDeltaTime() const;

    template <class T>
    T* peer() const {
        return object_->findComponent<T>();
    }

    // Starts a resumable task owned by this component: its first step has run when this returns,
    // and the task dies with the component.
    void startTask(Task task);

    // Expires when the component is destroyed: what may outlive it (a signal's listener) checks
    // it before calling in.
    std::weak_ptr<const void> lifetime() const;

  private:
    friend class GameObject;
    friend class Engine;
    mutable std::shared_ptr<const char> life_;  // made at the first lifetime() asked for
    GameObject* object_ = nullptr;
    const char* typeKey_ = nullptr;  // componentTypeKey of the type it was added as
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    float startedAt_ = 0;  // real time since start at its set-up
    std::vector<Task> tasks_;
};

template <class T>
T* GameObject::findComponent() const {
    for (auto& c : components_) {
        if (!c->destroyed_ && c->typeKey_ == &componentTypeKey<T>) return static_cast<T*>(c.get());
    }
    for (auto& child : children_) {
        if (auto* found = child->findComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace platform
