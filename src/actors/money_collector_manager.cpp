/*
 * Registers the money robot's job board and orders its search places by their distance from the
 * pile.
 */
#include "actors/money_collector_manager.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "floor/money_pile.h"

namespace ps {

void MoneyCollectorManager::Awake() { RegisterInstance(); }

void MoneyCollectorManager::ArrangeMoneyCheckLocationsByDistance() {
  const MoneyPile* pile = moneyPile.Get();
  if (!pile) return;
  const Vec3 at = pile->transform().position();
  // A missing place counts as 1e30 away and so sorts behind the real ones. The stable sort keeps
  // places at equal distance in their former order.
  auto distance = [&](const Ref<Transform>& t) { return t ? glm::distance(t->position(), at) : 1e30f; };
  std::stable_sort(moneyCheckLocations.begin(), moneyCheckLocations.end(),
                   [&](const Ref<Transform>& a, const Ref<Transform>& b) { return distance(a) < distance(b); });
}

}  // namespace ps
