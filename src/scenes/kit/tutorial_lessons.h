#pragma once
// The lessons the restaurants' tutorials share: the gift of money for the first dish served, feeding a cooking
// line, and the round of used plates (or cups) through the washer back to where the guests take them.
#include <array>
#include <string>
#include <vector>

#include "progression/tutorial_event_manager.h"
#include "scenes/kit/cooking_line.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/stations.h"

namespace ps {

class CollectableMoneyPile;
class GenericLock;

namespace kit {

// The gift and the lock that keeps it out of sight until its step: it is taken once ever, and taken earlier
// and forgotten in a restart it would leave that step undoable.
struct TutorialGift {
  GenericLock& lock;
  CollectableMoneyPile& pile;
};
// "<name>GiftLock" and the gift saved as "<name>Gift". The lock comes first, so that it hides the gift before
// the gift starts to fill.
TutorialGift PlaceTutorialGift(World& world, const Spot& at, int64_t value, const std::string& name);

// The last step so far brings the gift out; the next one is to pick it up.
void AddGiftSteps(World& world, std::vector<TutorialStep>& steps, const TutorialGift& gift);

// One ingredient of a cooking line: where the player takes it, and the two hints.
struct IngredientLesson {
  GameObject* source = nullptr;
  std::string take;  // "Take tomatoes"
  std::string put;   // "Put the tomatoes in the pizza line"
};
// Each ingredient from its source into the line's tray in recipe order, then the dish off the line.
void AddCookingSteps(World& world, std::vector<TutorialStep>& steps, const CookingLine& line,
                     const std::array<IngredientLesson, 2>& ingredients, std::string takeDish);

// The round of used dishes: off the first table, into the washer, out clean, and back to the guests.
struct WashingLesson {
  GameObject* table = nullptr;  // where the first used plate stands
  const WashStation* washer = nullptr;
  GameObject* back = nullptr;  // where the clean ones go
  std::string clear = "Clean the table";
  std::string wash = "Wash the used plates";
  std::string takeClean = "Take the clean plates";
  std::string putBack = "Stack the plates for the guests";
};
void AddWashingSteps(World& world, std::vector<TutorialStep>& steps, const WashingLesson& lesson);

}  // namespace kit
}  // namespace ps
