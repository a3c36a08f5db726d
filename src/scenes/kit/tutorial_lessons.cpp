/*
 * Builds runs of tutorial steps and appends them to a list the caller owns, so the order of the
 * calls is the order in which the steps stand. Each step comes from Step, which also puts an arrow
 * over its target and an event emitter on it. The gift has to be placed before its steps are
 * added, because they need both its lock and its pile.
 */
#include "scenes/kit/tutorial_lessons.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/collectable_money_pile.h"
#include "floor/generic_lock.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "scenes/kit/money.h"
#include "scenes/kit/tutorial.h"

namespace ps::kit {

namespace {

constexpr float kGiftDelay = 0.2f;   // seconds after its step before the gift grows in
constexpr float kServeArrow = 2.3f;  // over a counter or a stack, a little lower than over a machine
constexpr float kDefaultArrow = 2.4f;

}  // namespace

TutorialGift PlaceTutorialGift(World& world, const Spot& at, int64_t value, const std::string& name) {
  auto& lock = world.CreateObject(name + "GiftLock").AddComponent<GenericLock>();
  CollectableMoneyPile& pile = PlaceMoneyGift(world, at, value, name + "Gift");
  lock.toEnableWithScaleUp.push_back(pile.gameObject());
  lock.delayUnlock = kGiftDelay;
  return {lock, pile};
}

void AddGiftSteps(World& world, std::vector<TutorialStep>& steps, const TutorialGift& gift) {
  // The lock goes to whichever step is last at this moment, so the list must not be empty and the
  // step that brings the gift out must already be in it.
  steps.back().locksToOpen.push_back(gift.lock);
  steps.push_back(Step(world, gift.pile.gameObject(), TutorialEventType::Used, "Pick up the money", kDefaultArrow));
}

void AddCookingSteps(World& world, std::vector<TutorialStep>& steps, const CookingLine& line,
                     const std::array<IngredientLesson, 2>& ingredients, std::string takeDish) {
  // Two ingredients give four steps: source 0, tray 0, source 1, tray 1. The dish follows as the
  // fifth. Both sources must be set, and the line needs an input for each ingredient, as at()
  // throws otherwise.
  for (size_t i = 0; i < ingredients.size(); ++i) {
    steps.push_back(Step(world, *ingredients[i].source, TutorialEventType::SourceUsed, ingredients[i].take));
    steps.push_back(Step(world, line.inputs.at(i)->gameObject(), TutorialEventType::SinkUsed, ingredients[i].put));
  }
  steps.push_back(Step(world, line.output.gameObject(), TutorialEventType::SourceUsed, std::move(takeDish)));
}

void AddWashingSteps(World& world, std::vector<TutorialStep>& steps, const WashingLesson& lesson) {
  // The table, washer and back pointers start as null and are dereferenced here, so the caller has
  // to fill in all three.
  steps.push_back(Step(world, *lesson.table, TutorialEventType::SourceUsed, lesson.clear));
  steps.push_back(Step(world, lesson.washer->input.gameObject(), TutorialEventType::SinkUsed, lesson.wash));
  steps.push_back(Step(world, lesson.washer->output.gameObject(), TutorialEventType::SourceUsed, lesson.takeClean));
  steps.push_back(Step(world, *lesson.back, TutorialEventType::SinkUsed, lesson.putBack, kServeArrow));
}

}  // namespace ps::kit
