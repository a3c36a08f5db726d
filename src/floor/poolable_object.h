#pragma once
// A copy that belongs to an ObjectPooler. It goes back to its pool simply by being deactivated: the pool
// counts a copy as free by its active state alone.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class ObjectPooler;

class PoolableObject : public Component {
 public:
  Ref<ObjectPooler> pooler;  // the pool that made this copy

  // Deactivates the copy and tells its pool that one copy fewer is out.
  virtual void Destroy();
};

}  // namespace ps
