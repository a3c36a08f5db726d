/*
 * Holds an object's active state, its component list and message delivery, and reports to the
 * World what changes. Active state is worked out by walking up the parents, not cached, so a
 * change compares the answer before and after.
 */
#include "engine/scene/game_object.h"

#include "engine/core/guard.h"
#include "engine/scene/world.h"

namespace ps {

GameObject::GameObject(World& world, std::string name, uint64_t id)
    : world_(&world), name_(std::move(name)), id_(id), transform_(*this) {}

GameObject::~GameObject() {
  // Components are destroyed while the object's name and transform still exist.
  components_.clear();
  Kill();
}

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  const bool now = activeInHierarchy();
  // Switching on a child of an inactive parent gives false before and after, so the world is not
  // told.
  if (was != now) world_->OnActiveChanged(*this, now);
}

void GameObject::SetLayerRecursively(int layer) {
  SetLayer(layer);
  for (Transform* c : transform_.children()) c->gameObject().SetLayerRecursively(layer);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, int order, bool hasUpdate, bool hasLateUpdate) {
  Component& c = *component;
  c.owner_ = this;
  c.order_ = order;
  c.hasUpdate_ = hasUpdate;
  c.hasLateUpdate_ = hasLateUpdate;
  components_.push_back(std::move(component));
  // Comes last, so the world sees a component with its owner, order and flags set.
  world_->OnComponentAdded(c);
  return c;
}

bool GameObject::SendMessage(std::string_view name) {
  bool handled = false;
  // Indexing, since a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive() || c->destroyPending_) continue;
    // OnMessage stands left of the ||, so later components are still called once one has handled
    // the name.
    Guarded("SendMessage", [&] { handled = c->OnMessage(name) || handled; });
  }
  return handled;
}

void GameObject::OnParentChanged(bool wasActive) {
  // Moving under an inactive parent, or out from under one, changes what is active.
  const bool now = activeInHierarchy();
  if (now != wasActive) world_->OnActiveChanged(*this, now);
}

}  // namespace ps
