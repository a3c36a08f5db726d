#pragma once
// The portal and the settings in a restaurant's frame in miniature: the hub, both stores, the game object,
// experience, sound settings, the HUD and the focus arbiter on a 540 x 960 screen, with a portal to "Next" and
// the settings menu with its developer menu. "Next" and the loading scene are registered as empty scenes, so
// that a travel can be seen to arrive. Tests tap, raise hub events and step frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "ads/pelwick_handler.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "framework/audio_handler.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/settings_ui.h"
#include "progression/world_portal.h"
#include "scenes/kit/portal.h"
#include "scenes/kit/settings.h"
#include "scenes/loading/loading_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/hud_builder.h"

namespace ps::test {

inline constexpr const char* kTravelScene = "PortalHall";
inline constexpr const char* kNextScene = "Next";

struct TravelSetup {
  kit::PortalOptions portal{.destination = kNextScene};
  std::string folder;   // a data folder of its own, under the test's; empty: the test's own
  bool facade = false;  // the publisher's facade stands in the scene
  BuildSettingsSO buildSettings;
};

class TravelTest : public ::testing::Test {
 protected:
  void Open(TravelSetup setup = {}) {
    setup_ = std::move(setup);
    const std::string folder = setup_.folder.empty() ? dir.path() : dir.path() + "/" + setup_.folder;
    std::filesystem::create_directories(folder);
    world.reset();
    world = OpenHeadlessScene({.seed = 3, .dataDir = folder}, kTravelScene,
                              {{kTravelScene, [this](World& w) { Build(w); }},
                               {kNextScene, [](World& w) { w.CreateObject("NextRestaurant"); }},
                               {kMainLoadingScene, [](World& w) { w.CreateObject("Loading"); }}});
    pilot = std::make_unique<FingerPilot>(*world);
    Frames(3);
  }
  void Build(World& w) {
    w.CreateObject("hub").AddComponent<Hub>();
    auto& data = w.CreateObject("data").AddComponent<DataHandler>();
    data.initialData = InitialData::Load(w);
    *data.buildSettings = setup_.buildSettings;
    w.CreateObject("saver").AddComponent<GameSaver>();
    auto& game = w.CreateObject("game").AddComponent<GameHandler>();
    auto stats = std::make_shared<CommonLevelStats>();
    stats->saveDataId = "travelLevels";
    game.commonLevelStats = stats;
    auto& xp = w.CreateObject("xp").AddComponent<ExperienceManager>();
    xp.experienceData.resize(4);
    for (int i = 1; i < 4; ++i) xp.experienceData[static_cast<size_t>(i)].experienceNeeded = 10 * i;
    w.CreateObject("audio").AddComponent<AudioHandler>();
    if (setup_.facade) w.CreateObject("PelwickHandler").AddComponent<PelwickHandler>();
    hud = BuildHud(w, {.loadingScreen = false, .tutorialHand = false, .moneyModel = ""});
    w.CreateObject("focus").AddComponent<FocusHandler>();
    portal = &kit::Portal(w, *hud.hud, {{0, 0, 0}, 180}, setup_.portal).portal;
    settings = &kit::SettingsScreen(w, *hud.hud);
  }
  void Frames(int n) { pilot->Frames(n); }
  UiElement& HudRoot() { return hud.hud->GetComponent<UiDocumentComponent>()->root(); }
  template <class T = UiElement>
  T& El(const char* name) {
    T* e = HudRoot().Q<T>(name);
    if (!e) throw std::runtime_error(std::string("no element ") + name);
    return *e;
  }
  // Whether an element shows, with every parent.
  bool Shown(const char* name) { return ShowsOnScreen(&El(name)); }
  std::string Stored() { return DataHandler::Instance()->GetString(DataType::LastOpenedScene); }

  TempDir dir;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
  TravelSetup setup_;
  HudParts hud;
  WorldPortal* portal = nullptr;
  SettingsUI* settings = nullptr;
};

}  // namespace ps::test
