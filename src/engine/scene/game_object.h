/*
 * Pairs a list of owned components with typed searches over it. AddComponent builds the component,
 * works out at compile time which per-frame calls it needs, and hands it to Attach, which stores
 * it and tells the World. The searches go through ComponentAs, so a base class or interface finds
 * its derived components, and they pass over those that are dead or awaiting destruction. The
 * variants for children and parents repeat the same search along the transform hierarchy.
 */
#pragma once
// An object of a scene: a name, a tag, a layer, a transform in a hierarchy and a list of components.
// Created and destroyed only through its World.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/transform.h"

namespace ps {

class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name, uint64_t id);
  ~GameObject() override;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t id() const { return id_; }

  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // 0..31; see Layers.
  int layer() const { return layer_; }
  // Layers outside 0..31 (an unknown name's -1) fall back to the default layer.
  void SetLayer(int layer) { layer_ = layer >= 0 && layer < 32 ? layer : 0; }
  void SetLayerRecursively(int layer);

  // The object's own switch; it can be true while an inactive parent keeps activeInHierarchy
  // false.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool IsDestroyPending() const { return destroyPending_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Appends this object's live components of class T to `out`, in order.
  template <class T>
  void AppendComponents(std::vector<T*>& out) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls OnMessage(name) on every component; returns whether any handled it.
  bool SendMessage(std::string_view name);

  // wasActive is what activeInHierarchy gave before the move, since it can no longer be worked out
  // afterwards.
  void OnParentChanged(bool wasActive);

 private:
  friend class World;
  Component& Attach(std::unique_ptr<Component> component, int order, bool hasUpdate, bool hasLateUpdate);

  World* world_;
  std::string name_;
  uint64_t id_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;
  Transform transform_;
  // Declared after transform_, so the list is built after it and destroyed before it.
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
  // A class that declares no Update of its own is left out of the per-frame list.
  constexpr bool hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  // The type of &T::LateUpdate names the class that declares it: inherited straight from Component
  // it is void (Component::*)(), while an override in T or in a class between gives another type
  // and sets the flag.
  constexpr bool hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  // The constructor runs before Attach sets the owner, so gameObject(), transform() and world()
  // cannot be used in it.
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  // Read once, here; a value that ExecutionOrder returns later does not change the stored order.
  const int order = ref.ExecutionOrder();
  Attach(std::move(component), order, hasUpdate, hasLateUpdate);
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  // The first match in the order of adding wins, whether or not that component is enabled.
  for (const auto& c : components_)
    if (!c->destroyPending_ && c->IsAlive())
      if (auto* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  AppendComponents(out);
  return out;
}

template <class T>
void GameObject::AppendComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (!c->destroyPending_ && c->IsAlive())
      if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Without includeInactive an inactive starting object ends the search at once, even for its own
  // components.
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  // Depth first: the whole subtree of the first child is searched before the second child.
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // An explicit stack replaces recursion, so one vector collects the results of the whole tree.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    // Skipping the object skips its subtree too, as nothing below an inactive object is active in
    // the hierarchy.
    if (!includeInactive && !g->activeInHierarchy()) continue;
    g->AppendComponents(out);
    const auto& kids = g->transform_.children();
    // Pushed in reverse because the stack takes the last first: for children A and B, B is pushed,
    // then A, so A and its descendants come out before B.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at the object itself and ignores active state, so the nearest match may sit on an
  // inactive object.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace ps
