#pragma once
// Scene kit: the staff. The job boards a restaurant's bots ask, the staff bot figure every desk copies (its
// uniform, the worker's motions, a walking agent, a carried pile in the hands), the hiring desk with its pad,
// its menu in the HUD, its waiting employee, its speech bubble and dot, and the food fillers' board.
#include <memory>
#include <string>
#include <vector>

#include "actors/staff_base.h"
#include "engine/scene/world.h"
#include "floor/item_type.h"
#include "progression/mission_type.h"
#include "scenes/kit/kit.h"

namespace ps {
class BuffetStaffManager;
class CommonStaffManager;
class FoodFillerStaffManager;
class HiringManager;
class HiringStats;
class ItemSink;
class ItemSource;
class StaffAreaPrioritizerManager;
class WorkerConveyor;
namespace kit {

// The shared board every restaurant with staff holds; its lists are filled by the floor plan.
CommonStaffManager& StaffBoard(World& world);
// The area prioritizer: optional, and placed before any bot can be enabled.
StaffAreaPrioritizerManager& StaffAreas(World& world);

// The food fillers' board: the counters to keep stocked, their food's sources (for `custom` sources) and the
// point where a new filler first gathers, on open floor.
struct FoodFillerBoardDef {
  Vec3 checkPoint;
  std::vector<ItemSink*> counters;
  std::vector<ItemSource*> sources;  // with their item templates set; empty: the shared board's stations
};
FoodFillerStaffManager& FoodFillerBoard(World& world, const FoodFillerBoardDef& def);

// The buffet's staff settings: the pizza line its cooks hold back and the food counters' sources, of which the
// first is the one whose pizza is counted.
struct BuffetStaffSettingsDef {
  WorkerConveyor* pizzaLine = nullptr;
  std::vector<ItemSource*> foodLines;
};
BuffetStaffManager& BuffetStaffSettings(World& world, const BuffetStaffSettingsDef& def);

inline constexpr float kStaffRadius = 0.35f;  // m, a bot's body and walking agent
// A walk ends within twice this of its point: a bot reaches a spot beside a tray that its body keeps it from.
inline constexpr float kStaffStopping = 0.35f;

// A staff bot's figure and parts, for a bot component already on the object; switched off, as the desk wants.
struct StaffLook {
  std::string model = "staff";  // a character model: the uniform of this kind of staff
  StaffType type = StaffType::BuffetFiller;
  int32_t capacity = 2;
  // The kinds the bot picks up by walking into a pile (a cleaner at a table); empty: it moves items by hand only.
  std::vector<ItemType> autoStacking;
};
void BuildStaffBot(GameObject& object, StaffBase& bot, const StaffLook& look);

template <class BotT>
Template StaffTemplate(std::string name, StaffLook look) {
  return Template{std::move(name), [look](GameObject& object) {
                    BotT& bot = object.AddComponent<BotT>();
                    BuildStaffBot(object, bot, look);
                  }};
}

// A desk's three offers' steps, prices relative to the restaurant's modifier; saved under `saveId`.
std::shared_ptr<HiringStats> HiringTables(const std::string& saveId, int hires = 3, int capacitySteps = 3,
                                          int speedSteps = 3);

struct HiringDeskDef {
  Spot at;  // the desk's middle; the waiting employee stands behind it, the pad lies in front (+z)
  Template employee;
  std::shared_ptr<HiringStats> stats;  // none: the kit's tables, saved under the scene's name and the desk's place
  Vec3 spawn;                          // where restored staff appear, on open floor
  std::string hireTitle = "Hire";
  std::string hireDescription = "A helper for the floor";
  MissionTargetType target = MissionTargetType::PlateStaff;
  GameObject* hud = nullptr;  // the HUD's object: the desk's menu screen is added to it once per scene
};
HiringManager& HiringDesk(World& world, const HiringDeskDef& def);

}  // namespace kit
}  // namespace ps
