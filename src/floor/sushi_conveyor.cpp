/*
 * Drives a closed belt from a single phase, currentPosition: a dish stores just its slot number
 * and an offset, and its world position is worked out anew in each Update. The loader routine
 * takes a plate and a dish from the sinks, joins them and registers the result in itemsOnPath, the
 * map that seat lookups search and that taking a dish erases from. Opening a section slides the
 * end piece outwards and measures the path again, which changes the point phases and the slot
 * spacing. The path must have been measured before positions or seats are looked up, which Start
 * takes care of.
 */
#include "floor/sushi_conveyor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/add_initial_items.h"
#include "floor/bot_location.h"
#include "floor/conveyor_belt.h"
#include "floor/generic_lock.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/station_rules.h"
#include "framework/util.h"
#include "progression/mission_manager.h"

namespace ps {
namespace {

constexpr float kPhaseWrap = 10;  // added before taking the fraction, so that a slot behind 0 stays positive

float Frac(float x) { return x - std::floor(x); }

}  // namespace

void SushiConveyor::Start() {
  pathPointRelativePositions.assign(path.size(), 0.0f);
  // The stats must be loaded first, because the sink capacities and the plate count below are read
  // from the current level.
  if (stats) stats->Initialize();
  SetSinks();
  HandleNewPlates();
  RefreshRelativePositions();
  for (const Ref<GenericLock>& lock : locks) {
    GenericLock* l = lock.Get();
    if (!l) continue;
    Ref<SushiConveyor> self(this);
    l->OnUnlock.Add(this, [self](GenericLock& opened) {
      if (self) self->OnUnlock(opened);
    });
    // A belt revealed after its sections were restored open still counts them.
    if (l->isUnlocked) OnUnlock(*l);
  }
  // Set after the loop so that locks already open are merely counted there, and the end piece is
  // then moved once for the final count.
  started_ = true;
  SetEndingPiecePosition();
}

// Each enabling starts a new loader, so activateDelay is waited out again after the belt was
// disabled.
void SushiConveyor::OnEnable() { loader_ = StartRoutine(HandleItems()); }

void SushiConveyor::OnDisable() { StopRoutine(loader_); }

void SushiConveyor::Update() {
  const float speed = BeltSpeed();
  const float dt = static_cast<float>(world().time().delta);
  if (pathLength > 0) {
    // Speed is in world units per second, so dividing by the length gives phase: at speed 1 on a
    // path of 10 units, a 0.02 second frame adds 0.002.
    currentPosition += dt * speed / pathLength;
    if (currentPosition > 1) currentPosition -= 1;
  }
  for (auto& [key, entry] : itemsOnPath)
    if (Transform* root = entry.transform.Get())
      root->SetPosition(GetWorldPositionInBelt(static_cast<float>(key) * itemPositionOffset) + entry.offsetPosition);
  conveyorPosition += conveyorMoveDistanceRelative * speed * dt;
  if (conveyorPosition > 1) conveyorPosition -= 1;
  for (const Ref<ConveyorBelt>& belt : conveyors)
    if (ConveyorBelt* b = belt.Get()) b->SetPosition(conveyorPosition);
}

// Adds up the distances between neighbouring points, plus the closing stretch from the last point
// to the first. A 4 by 1 rectangle gives 0, 4, 5 and 9 along a length of 10, hence phases 0, 0.4,
// 0.5 and 0.9. An unset point adds no distance.
void SushiConveyor::RefreshRelativePositions() {
  const size_t n = path.size();
  pathPointRelativePositions.assign(n, 0.0f);
  if (n == 0) return;
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i)
    along[i] =
        along[i - 1] + (path[i] && path[i - 1] ? glm::distance(path[i - 1]->position(), path[i]->position()) : 0);
  pathLength =
      along[n - 1] + (path[0] && path[n - 1] ? glm::distance(path[n - 1]->position(), path[0]->position()) : 0);
  if (pathLength <= 0) return;
  for (size_t i = 1; i < n; ++i) pathPointRelativePositions[i] = along[i] / pathLength;
  // Rounding down to whole slots makes the spacing divide the loop evenly: a length of 10.3 with
  // items of 0.5 gives 20 slots, 0.05 apart. A path shorter than one item still gets one slot.
  const float slots = std::trunc(pathLength / itemSize);
  itemPositionOffset = slots >= 1 ? 1.0f / slots : 1.0f;
}

// Higher slot numbers trail further behind the belt's phase. With currentPosition 0.1 and spacing
// 0.05, slot 5 is at the fraction of 10.1 - 0.25, which is 0.85.
float SushiConveyor::PhaseOf(int key) const {
  return Frac(currentPosition + kPhaseWrap - static_cast<float>(key) * itemPositionOffset);
}

// The argument is how far the place lies behind currentPosition, not a phase on the path; Update
// passes slot number times spacing.
Vec3 SushiConveyor::GetWorldPositionInBelt(float relativePosition) const {
  const size_t n = path.size();
  if (n == 0 || pathPointRelativePositions.size() != n) {
    LogError("Could not find world position in belt");
    return Vec3{0, 0, 0};
  }
  const float p = Frac(currentPosition + kPhaseWrap - relativePosition);
  // Searching from the end finds the last point that the phase has passed. A phase of exactly 0
  // passes none and keeps index 0.
  size_t i = 0;
  for (size_t j = n; j-- > 0;)
    if (p > pathPointRelativePositions[j]) {
      i = j;
      break;
    }
  const float from = pathPointRelativePositions[i];
  // The last stretch ends at phase 1 and leads back to the first point. With the last of four
  // points at 0.9, phase 0.95 lies halfway between it and point 0.
  const float next = i + 1 < n ? pathPointRelativePositions[i + 1] : 1.0f;
  const float t = next > from ? std::clamp((p - from) / (next - from), 0.0f, 1.0f) : 0.0f;
  const Transform* a = path[i].Get();
  const Transform* b = path[(i + 1) % n].Get();
  if (!a || !b) return a ? a->position() : Vec3{0, 0, 0};
  return glm::mix(a->position(), b->position(), t);
}

// Picks the straight by which side of the belt's own x the seat is on, then projects the seat onto
// it by z distance alone. If points 2 and 3 have phases 0.5 and 0.9 and are 4 units apart, a seat
// 1 unit in z from point 2 gets 0.6.
float SushiConveyor::GetRelativePosition(const BotLocation& seat) const {
  if (path.size() < 4 || pathPointRelativePositions.size() != path.size()) return 0;
  const Vec3 at = seat.transform().position();
  const bool first = at.x < transform().position().x;
  const size_t a = first ? 0 : 2;
  const size_t b = first ? 1 : 3;
  if (!path[a] || !path[b]) return 0;
  const Vec3 from = path[a]->position();
  const float length = glm::distance(from, path[b]->position());
  // Capped at 1, so a seat beyond the far end counts as being at that end.
  const float t = length > 0 ? std::min(std::abs(at.z - from.z) / length, 1.0f) : 0.0f;
  return pathPointRelativePositions[a] + t * (pathPointRelativePositions[b] - pathPointRelativePositions[a]);
}

bool SushiConveyor::GetItemInPosition(float relativePosition, std::pair<int, ItemInConvoyor>& found) const {
  // The map is walked in ascending slot order, so the lowest slot number wins when two dishes are
  // within the tolerance.
  for (const auto& [key, entry] : itemsOnPath)
    if (std::abs(PhaseOf(key) - relativePosition) < toleranceInPosition) {
      found = {key, entry};
      return true;
    }
  found = {0, ItemInConvoyor{}};
  return false;
}

bool SushiConveyor::IsItemInPosition(float relativePosition) const {
  std::pair<int, ItemInConvoyor> found;
  return GetItemInPosition(relativePosition, found);
}

bool SushiConveyor::IsItemInBelt(const BotLocation& seat) { return IsItemInPosition(GetRelativePosition(seat)); }

Transform* SushiConveyor::GetItemFromBelt(const BotLocation& seat) {
  std::pair<int, ItemInConvoyor> found;
  if (!GetItemInPosition(GetRelativePosition(seat), found)) return nullptr;
  // The entry was copied into found, so its transform is still at hand after the erase. From here
  // on Update no longer moves the dish.
  RemoveFromBelt(found.first);
  return found.second.transform.Get();
}

// Gives the slot that has most recently passed the path's start. At currentPosition 0.37 and
// spacing 0.05 this is slot 7, whose phase is 0.02.
int SushiConveyor::GetCurrentBeltIndex() const {
  return itemPositionOffset > 0 ? static_cast<int>(std::floor(currentPosition / itemPositionOffset)) : 0;
}

// The offset is measured from the first path point because the loading slot is close to it. An
// entry already under this index would be overwritten, so the caller waits for a free slot first.
ItemInConvoyor& SushiConveyor::AddToBelt(int index, Transform& itemRoot) {
  const Vec3 start = !path.empty() && path[0] ? path[0]->position() : transform().position();
  ItemInConvoyor& entry = itemsOnPath[index];
  entry.transform = itemRoot;
  entry.offsetPosition = itemRoot.position() - start;
  return entry;
}

float SushiConveyor::GetFoodValue() {
  const int ready = foodSink ? foodSink->GetReadyItemCount() : 0;
  const float seats = 2.0f * static_cast<float>(unlockedCount) * 0.5f;
  // Announced dishes weigh three times as much as those ready in the sink, and dishes on the belt
  // half, rounded down. With 1 announced, 2 ready, 5 on the belt and 2 open sections the score is
  // (3 + 2 + 2) / 2 = 3.5.
  const float need = 3.0f * static_cast<float>(incomingFood) + static_cast<float>(ready + GetFoodInConveyor() / 2);
  return seats > 0 ? need / seats : need;
}

float SushiConveyor::GetPlateValue() {
  const int plates = plateSink ? plateSink->GetReadyItemCount() : 0;
  const int food = foodSink ? foodSink->GetReadyItemCount() : 0;
  // The added 1 avoids dividing by zero, and more waiting food lowers the score. With 4 plates, 6
  // dishes on the belt and 2 in the sink it is (4 + 2) / 3 = 2.
  return static_cast<float>(plates + GetFoodInConveyor() / 3) / static_cast<float>(food + 1);
}

void SushiConveyor::ChangeIncomingFood(int change) {
  incomingFood += change;
  if (incomingFood < 0) {
    LogError("Incoming food is negative");
    incomingFood = 0;
  } else if (incomingFood > kIncomingFoodCeiling) {
    LogWarning("Incoming food value is too high");
    // Cut to a third rather than to the ceiling, so 31 becomes 10.
    incomingFood /= 3;
  }
}

bool SushiConveyor::CheckIfCanStart() {
  return plateSink && foodSink && plateSink->GetReadyItemCount() > 0 && foodSink->GetReadyItemCount() > 0;
}

void SushiConveyor::SetSinks() {
  if (!stats) return;
  for (ItemSink* sink : {foodSink.Get(), plateSink.Get()}) {
    if (!sink) continue;
    const int32_t capacity = stats->GetSinkCapacity();
    if (capacity != sink->maxCapacity) {
      sink->maxCapacity = capacity;
      sink->SetMax(false);
    }
    sink->RefreshCapacityText();
  }
}

void SushiConveyor::HandleNewPlates() {
  AddInitialItems* plates = addInitialItemsPlates.Get();
  if (!stats || !plates) return;
  // This is the total wanted beyond the initial plates, from which those already added are then
  // subtracted. With multiplier 0.5 and 4 initial plates, room 20 gives 6 extra; raising the room
  // to 30 gives 11, so 5 more are added.
  const int extra =
      static_cast<int>(std::trunc(extraPlateMultiplier * static_cast<float>(stats->GetSinkCapacity()))) - plates->count;
  const int toAdd = extra - addedExtraPlates;
  if (toAdd <= 0) return;
  addedExtraPlates = extra;
  plates->AddItemsNow(toAdd);
}

Routine SushiConveyor::HandleItems() {
  co_await NextFrame();
  co_await Seconds(activateDelay);
  while (true) {
    if (CheckIfCanStart()) {
      Ref<Item> plate(plateSink->GetItem(0));
      Ref<Item> food(foodSink->GetItem(0));
      // Awaiting the whole joining keeps loading to one pair at a time.
      co_await PutToConveyor(plate, food);
    }
    co_await Seconds(kLoadPoll);
  }
}

Routine SushiConveyor::PutToConveyor(Ref<Item> plate, Ref<Item> food) {
  GameObject& root = world().CreateObject("PlatedDish", &transform());
  root.transform().SetPosition(combineLocation ? combineLocation->position() : transform().position());
  Tweens& tweens = world().Get<Tweens>();
  float plateHeight = 0;
  if (Item* p = plate.Get()) {
    plateHeight = p->size.y;
    p->transform().SetParent(&root.transform(), true);
    p->transform().SetLocalRotation(Quat{1, 0, 0, 0});
    tweens.LocalMove(p->transform(), {0, 0, 0}, kJoinSeconds);
  }
  if (Item* f = food.Get()) {
    // The dish is raised by the plate's height so that it rests on top; without a plate it goes to
    // the root's origin.
    f->transform().SetParent(&root.transform(), true);
    f->transform().SetLocalRotation(Quat{1, 0, 0, 0});
    tweens.LocalMove(f->transform(), {0, plateHeight, 0}, kJoinSeconds);
  }
  co_await Seconds(kJoinSeconds);
  int key = GetCurrentBeltIndex();
  // The belt keeps moving during the wait, so the slot number is read again after each pause
  // instead of waiting for one particular slot to empty.
  while (itemsOnPath.contains(key)) {
    co_await Seconds(kSlotPoll);
    key = GetCurrentBeltIndex();
  }
  const Vec3 offset = AddToBelt(key, root.transform()).offsetPosition;
  // The easing lasts as long as the belt needs for half a unit: 0.25 seconds at speed 2. A
  // standing belt uses half a second.
  const float speed = BeltSpeed();
  Ref<SushiConveyor> self(this);
  Ref<Transform> dish(root.transform());
  // The dish eases from where it was joined onto its slot; a dish taken off meanwhile is left alone.
  tweens.Float(1, 0, speed > 0 ? 0.5f / speed : 0.5f, [self, key, dish, offset](float share) {
    if (!self) return;
    const auto it = self->itemsOnPath.find(key);
    // The slot number alone is not enough, since another dish may have been loaded into the same
    // slot in the meantime.
    if (it != self->itemsOnPath.end() && it->second.transform == dish) it->second.offsetPosition = offset * share;
  });
}

void SushiConveyor::ConveyorPieceEnabled(SushiConveyorPiece& piece) {
  if (ConveyorBelt* belt = piece.conveyorBelt.Get()) conveyors.emplace_back(belt);
  std::vector<Ref<NavMeshObstacle>> obstacles;
  for (NavMeshObstacle* o : piece.gameObject().GetComponentsInChildren<NavMeshObstacle>()) {
    o->SetEnabled(false);
    obstacles.emplace_back(o);
  }
  if (obstacles.empty()) return;
  // Refs are kept because an obstacle may be destroyed before the delay ends. Those still present
  // end up enabled, whatever their state was before.
  StartRoutine(Util::Schedule(kObstacleSeconds, [obstacles] {
    for (const Ref<NavMeshObstacle>& o : obstacles)
      if (o) o->SetEnabled(true);
  }));
}

// Reached both from the lock's event and from Start for locks already open; the search keeps a
// lock from being counted twice.
void SushiConveyor::OnUnlock(GenericLock& lockObj) {
  const auto already =
      std::find_if(unlocked.begin(), unlocked.end(), [&lockObj](const Ref<GenericLock>& l) { return l.Is(&lockObj); });
  if (already != unlocked.end()) {
    LogError("Lock already unlocked");
    return;
  }
  unlocked.emplace_back(&lockObj);
  ++unlockedCount;
  if (started_) SetEndingPiecePosition();
}

void SushiConveyor::SetEndingPiecePosition() {
  Transform* end = endingPiece.Get();
  const Transform* begin = beginningPiece.Get();
  if (!end || !begin) return;
  Tweens& tweens = world().Get<Tweens>();
  // Ends a move still under way when another section opens. The new target comes from the
  // beginning piece and the section count, so it does not depend on where that move stopped: 3
  // sections put the end 8.16 units towards negative x.
  tweens.Kill(*end);
  const Vec3 to = begin->localPosition() - Vec3{conveyorPieceLength * static_cast<float>(unlockedCount), 0, 0};
  Ref<SushiConveyor> self(this);
  tweens.LocalMove(*end, to, kEndSeconds)
      .SetDelay(kEndDelay)
      .OnUpdate([self] {
        if (self) self->RefreshRelativePositions();
      })
      .OnComplete([self] {
        // Measures once more at the final position, so the phases match the resting belt.
        if (self) self->RefreshRelativePositions();
      });
}

// With skipStatUpgrade the level stays as it is, and the sinks and plates are just brought in line
// with it.
void SushiConveyor::Upgrade(bool skipStatUpgrade) {
  if (!stats || stats->IsMaxed()) return;
  if (!skipStatUpgrade) stats->Upgrade();
  SetSinks();
  HandleNewPlates();
}

TileInfoUpgradeData SushiConveyor::GetTileInfo() {
  tileInfoData.currenLevel = GetCurrentLevel();
  tileInfoData.maxLevel = stats ? stats->GetMaxUpgradeLevel() : 0;
  const bool rows = stats && !stats->upgradeData.empty();
  tileInfoData.speedOriginal = rows ? stats->upgradeData.front().beltSpeed : 0;
  tileInfoData.speedFrom = BeltSpeed();
  const auto next = static_cast<size_t>(GetCurrentLevel() + 1);
  // Reads 0 when there is no further level to show.
  tileInfoData.speedTo =
      rows && !stats->IsMaxed() && next < stats->upgradeData.size() ? stats->upgradeData[next].beltSpeed : 0;
  tileInfoData.rows.clear();
  return tileInfoData;
}

// Reports the unlock to the missions; the overload taking a lock does the counting of sections.
void SushiConveyor::OnUnlock() {
  if (MissionManager* missions = MissionManager::Instance())
    missions->AddEvent(MissionType::Unlock, MissionTargetType::SushiConveyorPiece);
}

void SushiConveyorPiece::Awake() {
  // A belt assigned beforehand is kept; the parent search is just the fallback.
  if (!conveyor) conveyor = gameObject().GetComponentInParent<SushiConveyor>();
}

void SushiConveyorPiece::OnEnable() {
  if (SushiConveyor* belt = conveyor.Get()) belt->ConveyorPieceEnabled(*this);
}

}  // namespace ps
