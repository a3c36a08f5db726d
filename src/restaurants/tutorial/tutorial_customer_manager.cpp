/*
 * Decides where juice customers queue and drink, and how fast they arrive. Start pairs the lines
 * with their counters, whose stock then sets the arrival rate. Drinking spots are drawn at random
 * between two corner transforms and remembered as claims, because the physics test sees only
 * bodies already standing there.
 */
#include "restaurants/tutorial/tutorial_customer_manager.h"

#include <algorithm>
#include <array>
#include <glm/gtx/norm.hpp>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "floor/experience_manager.h"
#include "floor/item_source.h"

namespace ps {

void TutorialCustomerManager::Start() {
  CommonCustomerManager::Start();
  // Defined here as well, since no customer may have been made yet.
  customerMask = 1u << static_cast<uint32_t>(Layers::Define(kCustomerLayer));
  foodSources.clear();
  // A line without a parent or source still adds an empty entry, which keeps both lists index for
  // index.
  for (const Ref<LineManager>& line : foodLines) {
    const Transform* parent = line ? line->transform().parent() : nullptr;
    foodSources.emplace_back(parent ? parent->gameObject().GetComponent<ItemSource>() : nullptr);
  }
  if (prePopulate) LogWarning("Prepopulating not supported in TutorialCustomerManager");
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &TutorialCustomerManager::OnLevelUpEnd));
}

void TutorialCustomerManager::OnLevelUpEnd() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience || experience->GetLevel() != kWidenAtLevel || !bottomRight) return;
  // Spots are interpolated between the corners on each request, so moving this one is enough to
  // widen the area.
  bottomRight->Translate({kWidenBy, 0, 0});
}

float TutorialCustomerManager::GetTargetCustomersPerMinute() {
  int items = 0;
  for (const Ref<ItemSource>& source : foodSources)
    if (ItemSource* s = source.Get(); s && s->gameObject().activeInHierarchy()) items += s->GetAllItemCount();
  // Ten juices on active counters give 1.2 * 10 + 50 = 62 customers per minute; empty counters
  // still give 50.
  return kRatePerItem * static_cast<float>(items) + kBaseRate;
}

LineManager* TutorialCustomerManager::GetDrinkLineManager() {
  ++foodLineIndex;
  const int n = static_cast<int>(foodLines.size());
  for (int i = 0; i < n; ++i) {
    // With three lines and an index of 4 the order is 1, 2, 0, so each line is tried once. An
    // empty list never reaches the modulo.
    LineManager* line = foodLines[static_cast<size_t>((i + foodLineIndex) % n)].Get();
    if (line && line->gameObject().activeInHierarchy() && line->IsSpace()) return line;
  }
  return nullptr;
}

bool TutorialCustomerManager::IsFree(const Vec3& spot) {
  // One slot is enough, since only the presence of a customer matters.
  std::array<Collider*, 1> hits{};
  if (world().Get<Physics>().OverlapSphere(spot, kSpotClearance, customerMask, hits.data(), 1) > 0) return false;
  return std::none_of(claims_.begin(), claims_.end(),
                      [&](const Claim& c) { return glm::length2(c.spot - spot) < kSpotClearance * kSpotClearance; });
}

Vec3 TutorialCustomerManager::GetDrinkinkPosition(const LineManager* /*line*/) {
  if (!topLeft || !bottomRight) return transform().position();
  const double now = world().time().time;
  std::erase_if(claims_, [now](const Claim& c) { return now - c.at > kSpotClaimSeconds; });
  const Vec3 a = topLeft->position();
  const Vec3 b = bottomRight->position();
  Random& random = world().random();
  Vec3 spot = a;
  for (int draw = 0; draw < kSpotDraws; ++draw) {
    const float r1 = random.Value01();
    const float r2 = random.Value01();
    spot = {a.x + (b.x - a.x) * r1, a.y, a.z + (b.z - a.z) * r2};
    if (IsFree(spot)) break;
  }
  // Claimed even when all 20 draws failed and the last one is used, so later customers still keep
  // away from it.
  claims_.push_back({spot, now});
  return spot;
}

}  // namespace ps
