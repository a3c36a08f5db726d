#pragma once
// The objects of one world that carry a component of a kind, kept between frames. The test player and the
// monkey ask for the same few kinds (desks, stations, machines, screens) many times a frame, and each ask walks
// every object of the scene: in a full restaurant under the sanitizers that walk was most of what a played frame
// cost. A kind's holders are kept, and only the objects made since the last ask are looked at; which holders
// are alive, active and still carry the component is read at every ask, so the answers are those of the
// world's own search, in its order. Not seen: a component of the kind added to an object after it was looked
// at (the scenes build their objects and these components together).
#include <algorithm>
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
    for (const Ref<GameObject>& holder : Holders<T>())
      if (GameObject* o = Found(holder, includeInactive)) o->AppendComponents(out);
    return out;
  }

  // As World::FindObjectOfType.
  template <class T>
  T* First(bool includeInactive = false) {
    for (const Ref<GameObject>& holder : Holders<T>())
      if (GameObject* o = Found(holder, includeInactive))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  // A holder the world's own search would still find.
  static GameObject* Found(const Ref<GameObject>& holder, bool includeInactive) {
    GameObject* o = holder.Get();
    return o && !o->IsDestroyPending() && (includeInactive || o->activeInHierarchy()) ? o : nullptr;
  }

  struct Kind {
    std::vector<Ref<GameObject>> holders;  // in the world's order, which is the order objects were made in
    uint64_t seen = 0;                     // the id of the last object looked at
    size_t objects = 0;                    // the world's count of objects at the last look
  };

  template <class T>
  const std::vector<Ref<GameObject>>& Holders() {
    const auto& objects = world_.objects();
    Kind& kind = kinds_[std::type_index(typeid(T))];
    // The world adds objects at its end, with ever greater ids, and takes destroyed ones out: only the objects
    // made since the last look are new, and a holder that is gone is dropped.
    size_t first = objects.size();
    while (first > 0 && objects[first - 1]->id() > kind.seen) --first;
    if (first < kind.objects) std::erase_if(kind.holders, [](const Ref<GameObject>& h) { return !h; });
    for (size_t i = first; i < objects.size(); ++i) {
      GameObject& o = *objects[i];
      if (o.IsAlive() && !o.IsDestroyPending() && o.GetComponent<T>()) kind.holders.emplace_back(o);
    }
    if (!objects.empty()) kind.seen = std::max(kind.seen, objects.back()->id());
    kind.objects = objects.size();
    return kind.holders;
  }

  World& world_;
  std::unordered_map<std::type_index, Kind> kinds_;
};

}  // namespace ps
