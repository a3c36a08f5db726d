/*
 * Carries a pile of items for the player or a bot and trades them with the sources and sinks whose
 * triggers it touches. Entering a trigger starts one routine for that source or sink, and leaving
 * it stops that routine; each routine moves one item, waits, and repeats. Items go through
 * AddItemToStack and RemoveItemFromStack, which also update the carry pose, the feedback and the
 * sign for a full stack. Upgrades and boosts set the size limit and the pace, and reach only the
 * player's stacker through hub events.
 */
#include "floor/stacker.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/bot_location.h"
#include "framework/util.h"
#include "progression/boost_manager.h"
#include "progression/mission_manager.h"

namespace ps {

namespace {
// Without any levels the fraction is 0, which selects the minimum-level values.
float Fraction(int32_t level, int32_t levels) {
  return levels > 0 ? static_cast<float>(level) / static_cast<float>(levels) : 0.0f;
}
// Zero, negative, infinite and NaN factors count as 1, so dividing a wait by the result stays
// meaningful.
float SafeFactor(float f) { return f > 0 && std::isfinite(f) ? f : 1.0f; }
}  // namespace

void Stacker::Awake() {
  // Has to precede Pile(), which hangs the stack on this root.
  if (!stackRoot) stackRoot = transform();
  Pile();
  // Keeps the authored pitch, since PlayStackingFeedback later overwrites minPitch.
  if (FeedbackPlayer* player = stackingFeedBack.Get())
    if (const SoundFeedback* sound = player->First<SoundFeedback>()) origPitch = sound->minPitch;
}

// Builds the pile on first use, so a call that arrives before Awake also works.
ItemStack& Stacker::Pile() {
  if (!itemStack) {
    Transform& root = stackRoot ? *stackRoot : transform();
    itemStack =
        std::make_unique<ItemStack>(root, ItemStackType::VerticalStack, ItemStackTransformType::BezierJump, false);
  }
  return *itemStack;
}

void Stacker::Start() {
  // A bot skips all of this and keeps the maxStackSize and stackingSpeed it was given.
  if (!isBot) {
    SetUpgrades();
    Hub::on(HubEvent::PlayerUpgraded, HubListener(this, &Stacker::OnPlayerUpgraded));
    Hub::on(HubEvent::BoostChanged, HubListener(this, &Stacker::OnBoostChanged));
    Hub::on(HubEvent::DisableControls, HubListener(this, &Stacker::ClearSinkAndSourceHandlers));
  }
  if (Transform* sign = maxStackSign.Get()) sign->gameObject().SetActive(false);
}

void Stacker::SetUpgrades() {
  const StackerUpgradeLevels levels = upgradeLevels ? upgradeLevels() : StackerUpgradeLevels{};
  // Size grows evenly with the level: from 4 to 12 at half the levels gives 8.
  const float s = Fraction(levels.stackSize, levels.stackSizeLevels);
  maxStackSize = SaturateToInt32(maxStackSizeInMinLevel +
                                 static_cast<double>(maxStackSizeInMaxLevel - maxStackSizeInMinLevel) * s);
  const float t = Fraction(levels.stackingSpeed, levels.stackingSpeedLevels);
  // The sine makes early levels count more: half the levels already cover about 71% of the way
  // from minimum to maximum.
  stackingSpeed = stackingSpeedInMinLevel + (stackingSpeedInMaxLevel - stackingSpeedInMinLevel) * std::sin(t * kPi / 2);
}

void Stacker::OnPlayerUpgraded() {
  SetUpgrades();
  HandleMaxStack();
}

// Only the boost named in the payload is read again; the other keeps its last value. The effect
// plays while either of them is above 1.
void Stacker::OnBoostChanged(const HubPayload& payload) {
  const BoostManager* boosts = BoostManager::Instance();
  const auto value = [boosts](BoostType t) { return boosts ? boosts->GetBoostValue(t) : 1.0f; };
  const BoostType type = PayloadAs<BoostType>(payload);
  if (type == BoostType::PlayerStackingSpeed) stackingSpeedBoost = value(type);
  if (type == BoostType::PlayerStackSize) {
    stackSizeBoost = value(type);
    HandleMaxStack();
  }
  if (ParticleSystem* effect = boostEffect.Get()) {
    if (stackingSpeedBoost > 1 || stackSizeBoost > 1)
      effect->Play();
    else
      effect->Stop();
  }
}

// The boosted limit is cut to a whole number: 5 places with a boost of 1.5 give 7.
int32_t Stacker::StackLimit() const {
  if (maxStackSize < 1) return 0;
  return SaturateToInt32(std::trunc(static_cast<double>(stackSizeBoost) * maxStackSize));
}

// A maxStackSize below 1 means no limit here, so the 0 from StackLimit must not be read as a full
// stack.
bool Stacker::IsFull() { return maxStackSize >= 1 && Pile().GetAllItemCount() >= StackLimit(); }

void Stacker::OnTriggerEnter(Collider& other) {
  if (manualOnly) return;
  GameObject& object = other.gameObject();
  // An object that is both source and sink is treated as a source only, and OnTriggerExit uses the
  // same order to find the entry.
  if (ItemSource* source = object.GetComponent<ItemSource>()) {
    if (!isBot && source->onlyForBots) return;
    sourceHandling.emplace_back(source, StartRoutine(HandleSource(source)));
    return;
  }
  if (ItemSink* sink = object.GetComponent<ItemSink>()) sinkHandling.emplace_back(sink, StartRoutine(HandleSink(sink)));
}

void Stacker::OnTriggerExit(Collider& other) {
  GameObject& object = other.gameObject();
  // Removes one entry per exit, matching the one that each enter added. The routine is stopped
  // before its handle is erased.
  const auto stopFirst = [this](auto& list, const auto* target) {
    const auto it = std::find_if(list.begin(), list.end(), [target](const auto& e) { return e.first.Is(target); });
    if (it == list.end()) return;
    if (it->second) StopRoutine(it->second);
    list.erase(it);
  };
  if (ItemSource* source = object.GetComponent<ItemSource>()) {
    stopFirst(sourceHandling, source);
    return;
  }
  if (ItemSink* sink = object.GetComponent<ItemSink>()) stopFirst(sinkHandling, sink);
}

// Both lists are emptied along with their routines, so trading resumes only when a trigger is
// entered again.
void Stacker::ClearSinkAndSourceHandlers() {
  for (auto& [source, routine] : sourceHandling)
    if (routine) StopRoutine(routine);
  for (auto& [sink, routine] : sinkHandling)
    if (routine) StopRoutine(routine);
  sourceHandling.clear();
  sinkHandling.clear();
}

void Stacker::SetManualOnly(bool manual) {
  manualOnly = manual;
  if (manual) ClearSinkAndSourceHandlers();
}

bool Stacker::WhiteListed(ItemType type) const {
  const auto& list = itemTypeWhiteListForAutoStacking;
  return list.empty() || std::find(list.begin(), list.end(), type) != list.end();
}

// stackingSpeed is a wait in seconds, so a boost divides it: 0.2 with a boost of 2 waits 0.1.
float Stacker::PickUpSeconds() const { return stackingSpeed / SafeFactor(stackingSpeedBoost); }

Routine Stacker::HandleSource(Ref<ItemSource> source) {
  while (source) {
    // CanPickUp has to be tested first, because the peeked item is dereferenced without a null
    // check.
    if (!source->CanPickUp() || !WhiteListed(source->PeekItem(0)->itemType)) {
      co_await Seconds(kPollSeconds);
      continue;
    }
    // Checked on each round, so collecting resumes by itself once a place is free or the limit has
    // grown.
    if (IsFull()) {
      if (FeedbackPlayer* full = stackFullFeedback.Get()) full->Play();
      co_await Seconds(kPollSeconds);
      continue;
    }
    if (Item* item = source->PickUpItem(isBot, 0)) AddItemToStack(*item);
    if (auto* seat = source->gameObject().GetComponent<BotLocation>()) seat->Release();
    co_await Seconds(PickUpSeconds());
  }
}

Routine Stacker::HandleSink(Ref<ItemSink> sink) {
  while (sink) {
    const Item* accepted = nullptr;
    if (sink->CanReceiveAmount() > 0) {
      // Searches from the end of the list, so the latest accepted item decides which kind is
      // handed over.
      const auto& items = Pile().GetItems();
      for (auto it = items.rbegin(); it != items.rend() && !accepted; ++it)
        if (sink->CanReceiveItemType((*it)->itemType)) accepted = it->Get();
    }
    if (!accepted) {
      co_await Seconds(kPollSeconds);
      continue;
    }
    // Copied before the item changes hands, as the kind is needed for the removal and again for
    // the mission event.
    const ItemType type = accepted->itemType;
    if (Item* item = RemoveItemFromStack(type)) {
      sink->AddItem(isBot, *item, false);
      if (MissionManager* missions = MissionManager::Instance(); missions && !isBot)
        missions->AddSessionEvent(MissionType::Serve, type);
    }
    co_await Seconds(PickUpSeconds() / SafeFactor(sinkSpeedUp));
  }
}

void Stacker::SetCarrying(bool carrying) {
  if (CarryAnimationController* animation = carryAnimationController.Get()) animation->SetCarryState(carrying);
}

void Stacker::AddItemToStack(Item& item) {
  Pile().AddItemToStack(item, -1, false, isBot ? ItemStack::Action{} : ItemStack::Action{[] {}});
  SetCarrying(true);
  if (!isBot) {
    PlayStackingFeedback();
    if (MissionManager* missions = MissionManager::Instance())
      missions->AddSessionEvent(MissionType::Collect, item.itemType);
  }
  // Runs after the item is in the pile, so the one that fills the last place starts the sign.
  HandleMaxStack();
}

// Plays while the item is still counted, so removing the fifth item sounds at the same pitch as
// adding the fifth.
void Stacker::BeforeRemoving() {
  if (!isBot) PlayStackingFeedback();
}

void Stacker::AfterRemoving() {
  if (Pile().GetAllItemCount() == 0) SetCarrying(false);
  HandleMaxStack();
}

// May return null when no item of the kind is found; the feedback has played by then all the same.
Item* Stacker::RemoveItemFromStack(ItemType itemType) {
  BeforeRemoving();
  Item* item = Pile().RemoveItemFromStack(itemType, false);
  AfterRemoving();
  return item;
}

Item* Stacker::RemoveItemFromStack(int index) {
  BeforeRemoving();
  Item* item = Pile().RemoveItemFromStack(index);
  AfterRemoving();
  return item;
}

std::vector<Item*> Stacker::RemoveAllItemsFromStack() {
  std::vector<Item*> items = Pile().RemoveAllItemsFromStack();
  if (Pile().GetAllItemCount() == 0) SetCarrying(false);
  return items;
}

void Stacker::PlayStackingFeedback() {
  FeedbackPlayer* player = stackingFeedBack.Get();
  if (!player) return;
  if (SoundFeedback* sound = player->First<SoundFeedback>()) {
    // At least one step, which avoids a division by zero below.
    const int32_t steps = std::max(maxPitchInSize, 1);
    const int32_t c = std::clamp(Pile().GetAllItemCount(), 0, steps);
    // The pitch rises with the pile and stops at maxPitch: from 1 to 2 over 10 items, 5 items give
    // 1.5 and 12 give 2.
    const float pitch = origPitch + (maxPitch - origPitch) * static_cast<float>(c) / static_cast<float>(steps);
    // Both ends of the range get the same value, leaving no spread around the computed pitch.
    sound->minPitch = pitch;
    sound->maxPitch = pitch;
  }
  player->Play();
}

// Called after each change of pile or limit. A pending sign is cancelled first, so it appears only
// once the stack has stayed full for kSignDelay since the last call; when there is room, it hides
// at once.
void Stacker::HandleMaxStack() {
  if (isBot) return;
  if (maxSignRoutine_) StopRoutine(maxSignRoutine_);
  maxSignRoutine_ = nullptr;
  Transform* sign = maxStackSign.Get();
  if (!sign) return;
  if (!IsFull()) {
    sign->gameObject().SetActive(false);
    return;
  }
  // The delayed code holds Refs and tests them, as the sign or this stacker may be gone when it
  // runs.
  Ref<Transform> target = sign;
  Ref<Stacker> self = this;
  maxSignRoutine_ = StartRoutine(Util::Schedule(kSignDelay, [target, self] {
    if (!target || !self) return;
    const Transform* parent = target->parent();
    const float scale = parent ? parent->lossyScale().x : 1.0f;
    // Above the highest item's own top, which a nested item carries above the pile's height.
    const std::vector<Ref<Item>>& items = self->Pile().GetItems();
    const float overhang = !items.empty() && items.back() ? items.back()->overhang : 0;
    // The height is divided by the parent's world scale to make it local: 2 units under a parent
    // scaled 0.5 become 4. A scale of 0 is replaced by 1.
    const float y = (self->Pile().currentStackHeight + overhang) / (scale != 0 ? scale : 1.0f);
    target->SetLocalPosition({0, y, 0});
    target->gameObject().SetActive(true);
  }));
}

}  // namespace ps
