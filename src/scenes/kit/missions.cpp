/*
 * Puts the missions panel on the HUD and hands a restaurant's mission sets to a new manager. The
 * overload that takes a file name loads the sets and passes them to the other, which does all the
 * building.
 */
#include "scenes/kit/missions.h"

#include "engine/scene/world.h"
#include "engine/ui/ui_template.h"
#include "progression/mission_manager.h"
#include "progression/mission_sets.h"
#include "progression/mission_ui.h"
#include "ui/hud_panel.h"

namespace ps::kit {

MissionsParts DailyMissions(World& world, GameObject& hud, const std::string& missionsFile) {
  return DailyMissions(world, hud, MissionSets::Load(world, missionsFile));
}

MissionsParts DailyMissions(World& world, GameObject& hud, MissionSets sets) {
  AddHudPanel(hud, "ui/missions.xml");
  auto& screen = hud.AddComponent<MissionUI>();
  screen.missionItem = UiTemplate::LoadFile(world.assetDir() + "/ui/mission_row.xml");

  auto& manager = world.CreateObject("DailyMissions").AddComponent<MissionManager>();
  manager.firstLevelForMissions = sets.firstLevelForMissions;
  // `sets` is this function's own copy, so its lists can be moved out; a caller that passed a
  // named object keeps its own intact.
  manager.missionTypeStrings = std::move(sets.missionTypeStrings);
  manager.missionTargetStrings = std::move(sets.missionTargetStrings);
  manager.missionItemTypeStrings = std::move(sets.missionItemTypeStrings);
  manager.persistingTrackers = std::move(sets.persistingTrackers);
  manager.firstDailyMissions = std::move(sets.firstDailyMissions);
  manager.randomDailyMissions = std::move(sets.randomDailyMissions);
  // The pointers are borrowed: both components belong to their objects in the world.
  return {.manager = &manager, .screen = &screen};
}

}  // namespace ps::kit
