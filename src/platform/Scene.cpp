#include "platform/Scene.h"

#include "platform/Engine.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string objectName, GameObject* parent)
    : name(std::move(objectName)), engine_(engine), parent_(parent) {
    engine_.registerObject(*this);
}

GameObject::~GameObject() {
    components_.clear();
    children_.clear();
    engine_.forgetObject(*this);
}

bool GameObject::visible() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!o->shown) return false;
    }
    return true;
}

float GameObject::worldX() const {
    float x = 0;
    for (const GameObject* o = this; o; o = o->parent_) x += o->rect.x;
    return x;
}

float GameObject::worldY() const {
    float y = 0;
    for (const GameObject* o = this; o; o = o->parent_) y += o->rect.y;
    return y;
}

GameObject& GameObject::addChild(std::string childName) {
    children_.push_back(std::make_unique<GameObject>(engine_, std::move(childName), this));
    return *children_.back();
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_.attached(ref);
}

void GameObject::removeComponent(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    std::erase(engine_.order_, &c);
    engine_.sweepNeeded_ = true;
    if (!engine_.inFrame_) engine_.sweep();
}

Component::~Component() = default;

std::weak_ptr<const void> Component::lifetime() const {
    if (!life_) life_ = std::make_shared<const char>(0);
    return life_;
}

Engine& Component::engine() const {
    return object_->engine();
}

float Component::realDeltaTime() const {
    return engine().realDeltaTime(*this);
}

void Component::startTask(Task task) {
    if (task.done()) return;
    std::erase_if(tasks_, [](const Task& t) { return t.done(); });
    tasks_.push_back(std::move(task));
}

}  // namespace platform
