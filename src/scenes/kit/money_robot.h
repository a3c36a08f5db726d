#pragma once
// Scene kit: the money robot and its board. The robot is a small walking machine with a tray on its back where
// a bill appears for each piece of money it carries; a trigger around its feet picks up the money it walks over.
// The board names the pile it empties its tray onto and the places it searches, nearest the pile first.
#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "scenes/kit/kit.h"

namespace ps {
class MoneyCollectorManager;
class MoneyPile;
namespace kit {

struct MoneyRobotLook {
  std::string model = "staff_money_robot";  // a character model with a "MoneyRack" on its chest
  int bills = 10;                           // bills its tray can show; pieces beyond are carried unseen
};
Template MoneyRobotTemplate(std::string name, const MoneyRobotLook& look = {});

struct MoneyRobotBoardDef {
  MoneyPile* pile = nullptr;
  std::vector<Vec3> searchPlaces;  // on the floor where customers throw their money
};
MoneyCollectorManager& MoneyRobotBoard(World& world, const MoneyRobotBoardDef& def);

}  // namespace kit
}  // namespace ps
