#pragma once
// A multicast event: listeners added (and, rarely, removed by key) and called in order. A listener whose owner
// has been destroyed is skipped, so a scene's teardown can never call into freed objects.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/ref.h"

namespace ps {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  // Returns a key for Remove.
  uint64_t Add(Object* owner, Fn fn) {
    listeners_.push_back({Ref<Object>(owner), owner != nullptr, std::move(fn), ++nextKey_});
    return nextKey_;
  }
  void Remove(uint64_t key) {
    std::erase_if(listeners_, [key](const Entry& e) { return e.key == key; });
  }
  // Calls each listener in order; listeners added during the call wait for the next one.
  void Invoke(Args... args) {
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
      const Entry e = listeners_[i];
      if (e.owned && !e.owner) continue;
      e.fn(args...);
    }
  }
  size_t size() const { return listeners_.size(); }

 private:
  struct Entry {
    Ref<Object> owner;
    bool owned;
    Fn fn;
    uint64_t key;
  };
  std::vector<Entry> listeners_;
  uint64_t nextKey_ = 0;
};

}  // namespace ps
