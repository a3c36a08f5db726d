#pragma once
// Single-instance bases. A SingletonBehavior's Instance is set by each subclass when it is created, with no
// check for an earlier one: the last created wins. It is never cleared, and reads as absent once destroyed.
// A PersistingSingletonBehavior keeps its first instance across scene loads; later copies destroy their object.
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

template <class T>
class SingletonBehavior : public Component {
 public:
  // The instance, or nullptr when none was created or it has been destroyed.
  static T* Instance() { return instance_.Get(); }
  static void SetInstance(T* instance) { instance_.Reset(instance); }

 protected:
  // Subclasses call this first in their Awake.
  void RegisterInstance() { instance_.Reset(static_cast<T*>(this)); }

 private:
  static inline Ref<T> instance_;
};

template <class T>
class PersistingSingletonBehavior : public Component {
 public:
  static T* Instance() { return instance_.Get(); }

 protected:
  // The creation step; subclasses run their own set-up and then call it. Returns false for a later copy,
  // whose whole object is then destroyed.
  bool RegisterPersistingInstance() {
    if (instance_) {
      world().Destroy(gameObject());
      return false;
    }
    instance_.Reset(static_cast<T*>(this));
    world().DontDestroyOnLoad(gameObject());
    return true;
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace ps
