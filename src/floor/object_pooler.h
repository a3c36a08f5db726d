#pragma once
// A pool of inactive copies of one template. Handing out looks for an inactive copy from where the last search
// stopped; when every copy is out, the pool grows by one copy (unless it may not) and never shrinks, so pieces of
// money and bills are not created and destroyed per payment.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

class ObjectPooler : public Component {
 public:
  Template objectToPool;      // each copy carries a PoolableObject
  int32_t poolSize = 20;      // copies made when the pool starts
  bool poolCanExpand = true;  // make a new copy when none is free
  uint16_t nextIndex = 0;     // where the next search for a free copy starts; wraps at 65536
  int32_t activeObjects = 0;  // copies handed out and not given back

  void Start() override { FillObjectPool(); }

  // A free copy, still inactive (the caller activates it), or a new one, or nullptr.
  GameObject* GetPooledObject();
  virtual GameObject* AddOneObjectToThePool();
  void FillObjectPool();
  void ReturnedToPool() { --activeObjects; }
  int GetActiveAmount() const { return activeObjects; }
  const std::vector<Ref<GameObject>>& pooledObjects() const { return pooledObjects_; }

 private:
  std::vector<Ref<GameObject>> pooledObjects_;
  bool filled_ = false;
  int32_t copiesMade_ = 0;
};

}  // namespace ps
