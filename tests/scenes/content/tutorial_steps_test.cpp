// A restart at any step of a restaurant's tutorial leaves that step possible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/template_item_type.h"
#include "floor/bot_location.h"
#include "floor/collectable_money_pile.h"
#include "floor/conveyor_source.h"
#include "floor/conveyor_transformer.h"
#include "floor/dish_washer.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/grow_source.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/selective_item_sink.h"
#include "floor/sushi_conveyor.h"
#include "floor/upgrader.h"
#include "floor/worker_conveyor.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "progression/tutorial_event_manager.h"
#include "scenes/content/visit.h"

namespace ps::content {
namespace {

constexpr double kStepShowSeconds = 10;  // a step's delay and its experience poll

// Whether a pile is one that fills by itself: a spawning source, a station's output, a table's top.
bool Fills(const Stage& stage, const ItemSource& source) {
  if (source.spawnAutomatically || source.gameObject().GetComponent<BotLocation>()) return true;
  for (const ConveyorSource* s : stage.Active<ConveyorSource>())
    if (s->itemSource.Get() == &source) return true;
  for (const WorkerConveyor* s : stage.Active<WorkerConveyor>())
    if (s->source.Get() == &source) return true;
  for (const ConveyorTransformer* s : stage.Active<ConveyorTransformer>())
    if (s->source.Get() == &source) return true;
  for (const GrowSource* s : stage.Active<GrowSource>())
    if (s->itemSource.Get() == &source) return true;
  return false;
}

// Whether the player can come by an item of the kind: a showing station makes it, a pile the player takes from
// holds one, or customers leave it on the tables.
bool Obtainable(const Stage& stage, ItemType kind) {
  for (ConveyorSource* s : stage.Active<ConveyorSource>())
    if (TemplateItemType(stage.world, s->itemTemplate) == kind) return true;
  for (WorkerConveyor* s : stage.Active<WorkerConveyor>())
    if (TemplateItemType(stage.world, s->newItem) == kind) return true;
  for (ConveyorTransformer* s : stage.Active<ConveyorTransformer>())
    if (TemplateItemType(stage.world, s->newItem) == kind) return true;
  if (kind == ItemType::CleanCup && !stage.Active<DishWasher>().empty()) return true;
  for (GrowSource* s : stage.Active<GrowSource>())
    if (s->GetItemType() == kind) return true;
  for (ItemSource* s : stage.Active<ItemSource>()) {
    if (!s->onlyForBots && s->Pile().CountType(kind, true) > 0) return true;
    if (s->gameObject().GetComponent<BotLocation>() && TemplateItemType(stage.world, s->itemTemplate) == kind)
      return true;
  }
  return false;
}

// Whether money for a price can be had: in the wallet and the gifts on the floor, or from customers at a counter
// or a belt whose goods the player can come by.
bool Earnable(const Stage& stage, int64_t price) {
  int64_t money = DataHandler::Instance()->GetLong(DataType::Money);
  for (CollectableMoneyPile* gift : stage.Active<CollectableMoneyPile>())
    if (!gift->savedData.collected) money += gift->value;
  if (money >= price) return true;
  for (ItemSink* counter : stage.Active<ItemSink>())
    if (counter->targetSource && Obtainable(stage, counter->itemType)) return true;
  for (SushiConveyor* belt : stage.Active<SushiConveyor>()) {
    const auto* food = dynamic_cast<const SelectiveItemSink*>(belt->foodSink.Get());
    const std::vector<ItemType> dishes = food ? food->whiteList : std::vector<ItemType>{};
    if (std::any_of(dishes.begin(), dishes.end(), [&](ItemType k) { return Obtainable(stage, k); })) return true;
  }
  return false;
}

// Why the shown step cannot be done, or nothing.
std::string StepImpossible(const Stage& stage, const TutorialStep& step) {
  GameObject& target = *step.target;
  switch (step.eventType) {
    case TutorialEventType::Unlocked: {
      auto* room = target.GetComponent<LockedRoom>();
      if (!room) return target.GetComponent<GenericLock>() ? "" : "its target is no lock";
      if (room->isUnlocked) return "its room is bought already";
      return Earnable(stage, room->GetCurrentPrice()) ? "" : "its room's money cannot be earned";
    }
    case TutorialEventType::Upgraded: {
      auto* pad = target.GetComponent<Upgrader>();
      if (!pad) return "its target is no upgrade pad";
      if (pad->IsMaxed()) return "its pad is maxed";
      return Earnable(stage, pad->GetCurrentPrice()) ? "" : "its pad's money cannot be earned";
    }
    case TutorialEventType::Used: {
      auto* gift = target.GetComponent<CollectableMoneyPile>();
      return !gift || !gift->savedData.collected ? "" : "its gift was taken already";
    }
    case TutorialEventType::SourceUsed: {
      ItemSource* source = target.GetComponent<ItemSource>();
      if (auto* spawner = target.GetComponent<ConveyorSource>(); !source && spawner) source = spawner->itemSource.Get();
      if (!source) return "its target is no source";
      if (source->onlyForBots) return "its source is only for bots";
      return source->GetAllItemCount() > 0 || Fills(stage, *source) ? "" : "its source never fills";
    }
    case TutorialEventType::SinkUsed: {
      auto* sink = target.GetComponent<ItemSink>();
      if (!sink) return "its target is no sink";
      if (sink->CanReceiveAmount() <= 0) return "its sink is full";
      std::vector<ItemType> kinds{sink->itemType};
      if (auto* selective = dynamic_cast<SelectiveItemSink*>(sink); selective && !selective->whiteList.empty())
        kinds = selective->whiteList;
      const bool any = std::any_of(kinds.begin(), kinds.end(), [&](ItemType k) { return Obtainable(stage, k); });
      return any ? "" : std::string("nothing it takes can be had, as ") + ItemTypeName(kinds.front());
    }
    default:
      return "";
  }
}

// The step done as the player does it: the room or pad paid, the gift taken, the pile used.
void DoStep(Visit& visit, const TutorialStep& step) {
  GameObject& target = *step.target;
  if (auto* room = target.GetComponent<LockedRoom>(); room && step.eventType == TutorialEventType::Unlocked) {
    room->Pay(room->GetCurrentPrice());
  } else if (auto* pad = target.GetComponent<Upgrader>(); pad && step.eventType == TutorialEventType::Upgraded) {
    pad->Pay(pad->GetCurrentPrice());
  } else if (auto* gift = target.GetComponent<CollectableMoneyPile>();
             gift && step.eventType == TutorialEventType::Used) {
    visit.pilot->RunUntil([&] { return gift->currentValue > 0; }, CollectableMoneyPile::kFillDelaySeconds + 2);
    gift->Take();
  } else {
    TutorialEventManager::Instance()->HandleEvent(step.eventType, &target);
  }
  visit.pilot->Wait(kPayRoomSeconds);
  // A report the action itself does not raise (a use the pilot does not walk), heard as the player's.
  if (TutorialEventManager* tutorial = TutorialEventManager::Instance(); tutorial && tutorial->isActive)
    tutorial->HandleEvent(step.eventType, step.target.Get());
}

// A step from a later level, or one shown only past a share of its level, is met with that much experience.
void ReachStepLevel(Visit& visit, const TutorialStep& shownStep) {
  const TutorialStep step = shownStep;  // the reopened scene has its own
  const ExperienceManager& xp = *ExperienceManager::Instance();
  if (xp.GetLevel() >= step.levelNeeded &&
      (step.progressNeeded <= 0 || xp.GetProgressToNextLevel() >= step.progressNeeded))
    return;
  const std::vector<ExperienceData>& levels = xp.GetExperienceData();
  const auto level = static_cast<size_t>(
      std::clamp<int32_t>(std::max(step.levelNeeded, xp.GetLevel()), 0, static_cast<int32_t>(levels.size()) - 1));
  int32_t experience = levels[level].experienceNeeded;
  if (step.progressNeeded > 0 && level + 1 < levels.size())
    experience += static_cast<int32_t>(std::ceil(
        step.progressNeeded * static_cast<float>(levels[level + 1].experienceNeeded - levels[level].experienceNeeded)));
  GameHandler::Instance()->commonLevelStats->SetExperience(experience, static_cast<int32_t>(level),
                                                           levels[level].title);
  visit.Open();
}

// A restart at any step of the tutorial leaves that step possible: it shows (or is done by itself), its target
// stands, a pad it asks to buy is neither bought nor maxed and its money can be had, and what it asks to take or
// bring can be got. Each step is done as a player does it, and the game restarted before the next.
TEST_P(ContentTest, ARestartAtAnyTutorialStepLeavesThatStepPossible) {
  Visit visit(*GetParam());
  visit.Open();
  const size_t steps = TutorialEventManager::Instance()->tutorialSteps.size();
  EXPECT_GT(steps, 0u) << GetParam()->scene << " has tutorial steps for what is new in it";
  for (size_t i = 0; i < steps; ++i) {
    visit.Open();
    ReachStepLevel(visit, TutorialEventManager::Instance()->tutorialSteps[i]);
    const Stage stage = StageOf(visit, ("restarted at tutorial step " + std::to_string(i)).c_str());
    TutorialEventManager& shown = *TutorialEventManager::Instance();
    const auto index = static_cast<int32_t>(i);
    ASSERT_TRUE(visit.pilot->RunUntil(
        [&] { return shown.currentStepIndex > index || (shown.isActive && shown.currentStepIndex == index); },
        kStepShowSeconds))
        << stage.Fail("step \"" + shown.tutorialSteps[i].text + "\"", "shows");
    if (shown.currentStepIndex > index) continue;  // already done, as a room bought before its step
    const TutorialStep& active = shown.tutorialSteps[i];
    GameObject* target = active.target.Get();
    ASSERT_NE(target, nullptr) << stage.Fail("step \"" + active.text + "\"", "has its target");
    EXPECT_TRUE(visit.pilot->RunUntil([&] { return target->activeInHierarchy(); }, kOpenLockSeconds + 2))
        << stage.Fail(PathOf(*target), "the target of step \"" + active.text + "\" shows");
    const std::string why = StepImpossible(stage, active);
    EXPECT_TRUE(why.empty()) << stage.Fail("step \"" + active.text + "\"", why);
    DoStep(visit, active);
    ASSERT_TRUE(visit.pilot->RunUntil([&] { return shown.currentStepIndex > index; }, kStepShowSeconds))
        << stage.Fail("step \"" + active.text + "\"", "is done when done");
  }
}

}  // namespace
}  // namespace ps::content
