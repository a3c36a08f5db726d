/*
 * Turns an opened restaurant into the data its floor is checked with. StageOf goes through the
 * hiring desks of the visit's world and has EmployeeOf build, read and destroy one bot copy per
 * desk. The Stage it returns refers to that world, which Visit::Open replaces, so a Stage must be
 * taken anew after each Open.
 */
#include "scenes/content/visit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/bakery_coffee_filler.h"
#include "actors/bakery_icecream_server.h"
#include "actors/baklava_server.h"
#include "actors/buffet_bar_server.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_cooker_filler.h"
#include "actors/hiring_manager.h"
#include "actors/staff_base.h"
#include "app/register_scenes.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "floor/stacker.h"
#include "scenes/kit/road.h"

namespace ps::content {

std::vector<const kit::RoadStop*> RegisteredStops() {
  // This world serves only to ask which scenes are registered; the returned pointers aim into
  // kit::kRoad, in road order, and outlive it.
  World registry;
  RegisterScenes(registry);
  std::vector<const kit::RoadStop*> stops;
  for (const kit::RoadStop& stop : kit::kRoad)
    if (registry.HasScene(stop.scene)) stops.push_back(&stop);
  return stops;
}

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}
std::string PathOf(const Component& c) { return PathOf(c.gameObject()); }

Employee EmployeeOf(World& world, const HiringManager& desk) {
  GameObject& shelf = world.CreateObject("EmployeeShelf");
  // Switched off before the copy is made beneath it; the other way round, the copy would start out
  // active in the scene.
  shelf.SetActive(false);
  GameObject& copy = world.Instantiate(desk.employeeTemplate, &shelf.transform());
  Employee e;
  e.name = copy.name();
  if (const StaffBase* bot = copy.GetComponent<StaffBase>()) {
    e.type = bot->staffType;
    e.stacksByContact = dynamic_cast<const BuffetTableCleaner*>(bot) || dynamic_cast<const BuffetBarServer*>(bot) ||
                        dynamic_cast<const BaklavaServer*>(bot);
    // The casts are not alternatives: a BaklavaServer sets both stacksByContact and the MexicanBar
    // board, and a bot that matches none keeps Board::ByStaffType.
    if (dynamic_cast<const BakeryCoffeeFiller*>(bot)) e.board = Board::BakeryCoffee;
    if (dynamic_cast<const BakeryIcecreamServer*>(bot)) e.board = Board::BakeryIcecream;
    if (dynamic_cast<const BaklavaServer*>(bot)) e.board = Board::MexicanBar;
    if (const auto* cook = dynamic_cast<const CommonCookerFiller*>(bot)) e.usesFarms = cook->useFarms;
  }
  if (const NavMeshAgent* agent = copy.GetComponent<NavMeshAgent>()) {
    e.radius = agent->radius;
    e.stopping = agent->stoppingDistance;
  }
  if (const Stacker* stacker = copy.GetComponent<Stacker>()) {
    e.manualOnly = stacker->manualOnly;
    e.whiteList = stacker->itemTypeWhiteListForAutoStacking;
  }
  world.Destroy(shelf);
  return e;
}

Stage StageOf(Visit& visit, const char* when) {
  Stage stage{*visit.world, std::string(visit.stop.scene) + " " + when, {}};
  // All, unlike Active, also takes desks that are switched off.
  for (HiringManager* desk : stage.All<HiringManager>()) stage.staff.push_back(EmployeeOf(*visit.world, *desk));
  return stage;
}

}  // namespace ps::content
