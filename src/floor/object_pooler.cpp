/*
 * Lends out copies of a template and takes them back by switching them off. GetPooledObject fills
 * the pool on first use if Start has not, and PoolableObject::Destroy makes a copy free again. The
 * caller must activate a copy before asking for another, since an inactive one still counts as
 * free.
 */
#include "floor/object_pooler.h"

#include "engine/core/log.h"
#include "floor/poolable_object.h"

namespace ps {

void PoolableObject::Destroy() {
  gameObject().SetActive(false);
  if (ObjectPooler* pool = pooler.Get()) pool->ReturnedToPool();
}

void ObjectPooler::FillObjectPool() {
  if (!objectToPool.valid()) {
    LogWarning("The {} pooler has no template object set", gameObject().name());
    return;
  }
  // Both Start and an early GetPooledObject come here; only the first fills.
  if (filled_) return;
  filled_ = true;
  pooledObjects_.reserve(static_cast<size_t>(std::max(poolSize, 0)));
  for (int32_t i = 0; i < poolSize; ++i) AddOneObjectToThePool();
}

GameObject* ObjectPooler::AddOneObjectToThePool() {
  if (!objectToPool.valid()) {
    LogWarning("The {} pooler has no template object to make copies of", gameObject().name());
    return nullptr;
  }
  // A template builds an active object; the copy is switched off before anything of it can start.
  world().BeginBatch();
  GameObject& copy = world().Instantiate(objectToPool, &transform());
  copy.SetActive(false);
  world().EndBatch();
  for (PoolableObject* poolable : copy.GetComponents<PoolableObject>()) poolable->pooler = this;
  copy.SetName(objectToPool.name + "-" + std::to_string(copiesMade_++));
  pooledObjects_.emplace_back(copy);
  return &copy;
}

GameObject* ObjectPooler::GetPooledObject() {
  if (!filled_) FillObjectPool();
  const size_t count = pooledObjects_.size();
  for (size_t i = 0; i < count; ++i) {
    // With 4 copies and nextIndex 6, the search visits slots 2, 3, 0 and 1.
    GameObject* copy = pooledObjects_[(i + nextIndex) % count].Get();
    if (copy && !copy->activeInHierarchy()) {
      ++nextIndex;
      ++activeObjects;
      return copy;
    }
  }
  if (!poolCanExpand) return nullptr;
  nextIndex = 0;
  GameObject* copy = AddOneObjectToThePool();
  if (copy) ++activeObjects;
  return copy;
}

}  // namespace ps
