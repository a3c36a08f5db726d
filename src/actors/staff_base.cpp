/*
 * Runs the walking, carrying and idling of a worker as routines that poll at fixed intervals.
 * Initiate finds the parts these routines need and works only once, whether the desk or the bot's
 * own Start calls it first. Because sources, sinks and the bot's own parts can vanish during a
 * wait, the routines fetch them again through their references after each one. Enabling and
 * disabling the bot enters it in and takes it out of the area prioritizer's lists.
 */
#include "actors/staff_base.h"

#include <algorithm>

#include "actors/common_staff_manager.h"
#include "actors/staff_area_prioritizer_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/carry_animation_controller.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "framework/util.h"

namespace ps {

void StaffBase::Start() { StartStep(); }

void StaffBase::StartStep() { Initiate(true); }

void StaffBase::TakeStackerAndAgent(bool switchAgentOn) {
  if (auto* s = gameObject().GetComponent<Stacker>()) stacker = *s;
  if (auto* a = gameObject().GetComponent<NavMeshAgent>()) {
    agent = *a;
    if (switchAgentOn) a->SetEnabled(true);
  }
}

void StaffBase::Initiate(bool /*instant*/) {
  // A second pass would take an already raised capacity as the base: with base 2 and level 3 it
  // would store 5, and the next level would be added to that.
  if (initiated) return;
  initiated = true;
  SetEnabled(true);
  waiting = false;
  if (auto* carry = gameObject().GetComponent<CarryAnimationController>()) {
    carryAnimationController = *carry;
    carry->SetEnabled(true);
  }
  if (auto* s = gameObject().GetComponent<Stacker>()) stacker = *s;
  if (auto* a = gameObject().GetComponent<NavMeshAgent>()) agent = *a;
  if (CommonStaffManager* board = CommonStaffManager::Instance()) {
    if (NavMeshAgent* a = agent.Get()) a->avoidancePriority = board->GetPriority();
  } else {
    LogError("StaffBase: {} found no CommonStaffManager for its priority", gameObject().name());
  }
  // SetCapacityLevel adds to this value, so levels have to be applied after Initiate.
  originalMaxCarryCapacity = maxCarryCapacity;
}

void StaffBase::OnEnable() {
  if (StaffAreaPrioritizerManager* areas = StaffAreaPrioritizerManager::Instance()) {
    areas->AddStaff(*this);
    // Set only when a prioritizer took the bot, so that OnDisable removes just what was added.
    listed_ = true;
  }
}

void StaffBase::OnDisable() {
  if (!listed_) return;
  listed_ = false;
  if (StaffAreaPrioritizerManager* areas = StaffAreaPrioritizerManager::Instance()) areas->RemoveStaff(*this);
}

// `position` is changed in place so that GoTo measures arrival against the point the agent was
// really sent to. With an agent radius of 0.5, x and z each grow by up to 1.
NavMeshAgent* StaffBase::SetOff(Vec3& position, bool addRandomPosition) {
  NavMeshAgent* walker = agent.Get();
  if (!walker) {
    LogError("StaffBase: {} has no navigation agent to walk with", gameObject().name());
    return nullptr;
  }
  walker->SetEnabled(true);
  if (addRandomPosition) {
    position.x += world().random().Range(0.0f, 2 * walker->radius);
    position.z += world().random().Range(0.0f, 2 * walker->radius);
  }
  walker->SetDestination(position);
  return walker;
}

Routine StaffBase::GoTo(Vec3 position, Interrupt interruptCallback, bool addRandomPosition) {
  NavMeshAgent* walker = SetOff(position, addRandomPosition);
  if (!walker) co_return;
  // An interrupted walk leaves the agent stopped, and the loop below takes a stopped agent for an
  // arrival, so the flag must be cleared first.
  walker->isStopped = false;
  co_await NextFrame();
  while (agent && agent->pathPending()) co_await Seconds(kPathPoll);
  co_await NextFrame();
  // Arrival is first tested after the path is planned and these waits are over, so even a walk to
  // the bot's own spot takes a moment.
  co_await Seconds(kWalkPoll);
  while (NavMeshAgent* a = agent.Get()) {
    // With a stopping distance of 0.5, anything within 1 unit counts as arrived.
    const bool arrived = glm::distance(transform().position(), position) <= 2 * a->stoppingDistance || a->isStopped;
    // The interrupt is asked on the arriving check too, so GoToSource gets a fresh answer about
    // the source at the end of the walk.
    const bool interrupted = interruptCallback ? interruptCallback() : false;
    a->isStopped = interrupted;
    if (arrived || interrupted) co_return;
    co_await Seconds(kWalkPoll);
  }
}

// `ranDry` belongs to the caller and is written at every check of the walk, so it must live until
// this routine ends.
Routine StaffBase::GoToSource(Ref<ItemSource> source, Interrupt gives, bool& ranDry) {
  ranDry = !source;
  if (ItemSource* from = source.Get())
    co_await GoTo(
        StandingPoint(*from),
        [&gives, &ranDry] {
          ranDry = !gives();
          return ranDry;
        },
        true);
}

Routine StaffBase::PickUpItems(Ref<ItemSource> source, ItemType itemType, float timeout) {
  const double start = world().time().time;
  while (Stacker* carrier = stacker.Get()) {
    ItemSource* from = source.Get();
    if (!from || carrier->GetAllItemCount() >= maxCarryCapacity) co_return;
    // For `Any` the source counts as empty only when both forms of the question are refused.
    if (itemType == ItemType::Any ? !from->CanPickUp() && !from->CanPickUp(ItemType::Any) : !from->CanPickUp(itemType))
      co_return;
    Item* item = itemType == ItemType::Any ? from->PickUpItem(true, 0) : from->PickUpItem(true, itemType);
    if (item) carrier->AddItemToStack(*item);
    co_await Seconds(kItemSeconds);
    // Tested after the item, so even a timeout of 0 allows one. With a timeout of 1 and exact
    // waits, five items take 1.0 s, which is not over the limit, and a sixth follows.
    if (world().time().time - start > timeout + kTimeSlack) co_return;
  }
}

Routine StaffBase::DropAllItems(Ref<ItemSink> sink, float timeout) {
  const double start = world().time().time;
  while (Stacker* carrier = stacker.Get()) {
    ItemSink* into = sink.Get();
    // The cap is tested before each drop: with exact waits, drops fall at 0, 0.2 and so on to 1.8
    // s, so ten items at most leave in one call.
    if (!into || carrier->GetItemCount() <= 0 || world().time().time - start >= kDropCap - kTimeSlack) co_return;
    // Room is checked before the item leaves the stack, so none is taken off without a place to
    // go. A full sink is asked again after each wait until the time is up.
    if (into->CanReceiveAmount() >= 1)
      if (Item* item = carrier->RemoveItemFromStack(-1)) into->AddItem(true, *item, false);
    co_await Seconds(kItemSeconds);
    if (world().time().time - start > timeout + kTimeSlack) co_return;
  }
}

Routine StaffBase::Idle(Interrupt interruptCallback, float callbackInterval) {
  // When there is no callback, or it agrees at once, the idling pose is never switched on.
  if (!interruptCallback || interruptCallback()) co_return;
  if (CarryAnimationController* carry = carryAnimationController.Get()) carry->SetIdlingState(true);
  co_await Seconds(callbackInterval);
  while (!interruptCallback()) co_await Seconds(callbackInterval);
  if (CarryAnimationController* carry = carryAnimationController.Get()) carry->SetIdlingState(false);
}

void StaffBase::SetSpeedLevel(int speedLevel, int maxSpeedLevel) {
  // A maximum of 0 is treated as 1 to avoid dividing by zero. With speeds 4 and 6, level 2 of 4
  // gives t = 0.5 and a speed of 5.
  const float steps = static_cast<float>(std::max(maxSpeedLevel, 1));
  const float t = std::clamp(static_cast<float>(speedLevel) / steps, 0.0f, 1.0f);
  if (NavMeshAgent* a = agent.Get()) a->speed = speedInMinLevel + t * (speedInMaxLevel - speedInMinLevel);
}

void StaffBase::SetCapacityLevel(int capacityLevel) {
  // Computed from the base and not from the current capacity, so setting the same level twice
  // changes nothing: base 2 and level 3 give 5 each time.
  maxCarryCapacity = originalMaxCarryCapacity + capacityLevel;
  if (Stacker* s = stacker.Get()) s->maxStackSize = maxCarryCapacity;
}

int StaffBase::CarriedItems() const {
  Stacker* carrier = stacker.Get();
  return carrier ? carrier->GetAllItemCount() : 0;
}

void StaffBase::Wait() {
  waiting = true;
  if (Animator* a = animator.Get()) a->Play("Wave");
}

void StaffBase::Cheer() {
  if (!waiting) return;
  Animator* a = animator.Get();
  // The trigger is not set again while the cheer is playing, so quick purchases do not queue
  // another.
  if (a && a->CurrentStateName() != "Cheer") a->SetTrigger("Cheer");
}

void StaffBase::Land() {
  if (Animator* a = animator.Get()) a->Play("Fall");
  Transform& body = transform();
  // The resting place is read before the bot is lifted, since the fall has to end there.
  const Vec3 rest = body.position();
  body.SetPosition({rest.x, kLandHeight, rest.z});
  Ref<StaffBase> self(this);
  world().Get<Tweens>().Move(body, rest, kFallSeconds).SetEase(Ease::Linear).OnComplete([self] {
    StaffBase* bot = self.Get();
    if (!bot) return;
    if (Animator* a = bot->animator.Get()) a->SetTrigger("Land");
    bot->StartRoutine(Util::Schedule(kWaveDelay, [self] {
      StaffBase* landed = self.Get();
      // The bot may have been hired during the fall or the delay, and a working bot must not start
      // waving.
      if (!landed || landed->initiated) return;
      landed->Wait();
      landed->waiting = true;
    }));
  });
}

// The spot is looked up under the parent, so it is a sibling of the place and not its child.
Vec3 StaffBase::StandingPoint(const Component& place) {
  if (const Transform* furniture = place.transform().parent())
    if (const Transform* spot = furniture->Find("StaffSpot")) return spot->position();
  return place.transform().position();
}

Vec3 StaffBase::Jitter(Vec3 point, float radius) {
  const Vec2 disc = world().random().InsideUnitCircle();
  // The disc lies flat: its second coordinate goes to z, and the height stays that of the point.
  return point + Vec3{disc.x * radius, 0, disc.y * radius};
}

// `near` is measured to the point itself, while the walk ends at a jittered and offset one. A bot
// that stops farther away than `near` walks again at the next call.
Routine StaffBase::StepAside(const Transform* point, float jitter, float near) {
  if (point && glm::distance(transform().position(), point->position()) > near)
    co_await GoTo(Jitter(point->position(), jitter), {}, true);
}

}  // namespace ps
