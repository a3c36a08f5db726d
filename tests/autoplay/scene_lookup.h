#pragma once
// The objects of one world that carry a component of a kind, kept between frames. The test player and the
// monkey ask for the same few kinds (desks, stations, machines, screens) many times a frame, and each ask walks
// every object of the scene: in a full restaurant under the sanitizers that walk was most of what a played frame
// cost. A kind's holders are found again only after objects came or went; which of them are alive, active and
// still carry the component is read at every ask, so the answers are those of the world's own search, in its
// order. Not seen: a component of the kind added to an object that was already there, in a frame in which no
// object was made or destroyed (the scenes build their objects and these components together).
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

class SceneLookup {
 public:
  // The lookup belongs to one world and must not outlive it.
  explicit SceneLookup(World& world) : world_(world) {}

  // As World::FindObjectsOfType.
  template <class T>
  std::vector<T*> All(bool includeInactive = false) {
    std::vector<T*> out;
    for (const Ref<GameObject>& holder : Holders<T>()) {
      GameObject* o = holder.Get();
      if (!o || o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      o->AppendComponents(out);
    }
    return out;
  }

  // As World::FindObjectOfType.
  template <class T>
  T* First(bool includeInactive = false) {
    for (const Ref<GameObject>& holder : Holders<T>()) {
      GameObject* o = holder.Get();
      if (!o || o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

 private:
  template <class T>
  const std::vector<Ref<GameObject>>& Holders() {
    const auto& objects = world_.objects();
    const uint64_t newest = objects.empty() ? 0 : objects.back()->id();
    if (objects.size() != objects_ || newest != newest_) {
      holders_.clear();
      objects_ = objects.size();
      newest_ = newest;
    }
    auto [found, made] = holders_.try_emplace(std::type_index(typeid(T)));
    if (made)
      for (const auto& o : objects)
        if (o->IsAlive() && !o->IsDestroyPending() && o->template GetComponent<T>()) found->second.emplace_back(*o);
    return found->second;
  }

  World& world_;
  size_t objects_ = 0;
  uint64_t newest_ = 0;
  std::unordered_map<std::type_index, std::vector<Ref<GameObject>>> holders_;
};

}  // namespace ps
