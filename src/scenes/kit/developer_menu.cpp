#include "scenes/kit/developer_menu.h"

#include <algorithm>
#include <map>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/experience_lock.h"
#include "floor/generic_lock.h"
#include "progression/debug_ui.h"

namespace ps::kit {
namespace {

// Where a lock stands in the finishing order.
struct Stage {
  int32_t level = 0;  // the player's level from which the lock can be seen
  int32_t depth = 0;  // locks that hide it, one inside the other
};

class StageFinder {
 public:
  explicit StageFinder(const std::vector<GenericLock*>& locks) {
    for (GenericLock* lock : locks)
      for (const auto* list : {&lock->toEnableEarly, &lock->toEnable, &lock->toEnableWithScaleUp})
        for (const Ref<GameObject>& object : *list)
          if (object) hiders_.emplace(object.Get(), lock);
  }

  Stage Of(GenericLock& lock) {
    if (const auto found = stages_.find(&lock); found != stages_.end()) return found->second;
    // A lock met again while its own stage is worked out would hide itself: counted as hidden by nothing.
    stages_[&lock] = {};
    Stage stage;
    if (const auto* level = dynamic_cast<const ExperienceLock*>(&lock)) stage.level = level->levelToUnlock;
    for (const Transform* t = &lock.transform(); t; t = t->parent()) {
      const auto [first, last] = hiders_.equal_range(&t->gameObject());
      for (auto it = first; it != last; ++it) {
        if (it->second == &lock) continue;
        const Stage outer = Of(*it->second);
        stage.level = std::max(stage.level, outer.level);
        stage.depth = std::max(stage.depth, outer.depth + 1);
      }
    }
    return stages_[&lock] = stage;
  }

 private:
  std::multimap<const GameObject*, GenericLock*> hiders_;
  std::map<const GenericLock*, Stage> stages_;
};

}  // namespace

DebugUI& DeveloperMenu(GameObject& hud) { return hud.AddComponent<DebugUI>(); }

std::vector<Ref<GenericLock>> LocksInFinishingOrder(const World& world) {
  std::vector<GenericLock*> locks = world.FindObjectsOfType<GenericLock>(/*includeInactive=*/true);
  StageFinder finder(locks);
  std::vector<std::pair<Stage, GenericLock*>> staged;
  for (GenericLock* lock : locks) staged.emplace_back(finder.Of(*lock), lock);
  std::stable_sort(staged.begin(), staged.end(), [](const auto& a, const auto& b) {
    return std::pair(a.first.level, a.first.depth) < std::pair(b.first.level, b.first.depth);
  });
  std::vector<Ref<GenericLock>> order;
  for (const auto& [stage, lock] : staged) order.emplace_back(*lock);
  return order;
}

}  // namespace ps::kit
