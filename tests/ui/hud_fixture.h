/*
 * Provides the fixture that the HUD tests derive from: a seeded headless world with its own data
 * folder, filled by Build and then advanced frame by frame at a fixed 60 per second. Objects are
 * created inside one batch so that their fields are set before they wake, and starting values and
 * listeners follow after it. Tests then act through the helpers and read stored data, HUD elements
 * or the recorded money events.
 */
#pragma once
// A restaurant's start-up in miniature: the hub, both stores, the game object, the focus arbiter, experience,
// and the whole HUD, on a 540 x 960 screen. Tests push fingers, raise hub events and step frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_document_component.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "ui/hud_builder.h"

namespace ps::test {

class HudTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // A derived fixture can override this and call Build itself with other starting amounts.
  void SetUp() override { Build(); }

  // Money and tickets are stored before the scene wakes, as a returning player's would be.
  void Build(int64_t money = 500, int32_t tickets = 0) {
    std::filesystem::create_directories(dir.path());
    // Components wake at EndBatch, so the fields assigned after AddComponent are already in place
    // by then.
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    auto& dataHandler = world.CreateObject("data").AddComponent<DataHandler>();
    dataHandler.initialData = InitialData::Load(world);
    world.CreateObject("saver").AddComponent<GameSaver>();
    auto& game = world.CreateObject("game").AddComponent<GameHandler>();
    stats->saveDataId = "hudLevels";
    game.commonLevelStats = stats;
    experience = &world.CreateObject("xp").AddComponent<ExperienceManager>();
    experience->experienceData = Levels();
    hud = BuildHud(world, {.loadingScreen = false, .tutorialHand = false, .moneyModel = ""});
    focus = &world.CreateObject("focus").AddComponent<FocusHandler>();
    world.EndBatch();
    stats->Initialize();
    data().SetData(DataType::Money, money);
    data().SetData(DataType::AdsTickets, tickets);
    Hub::on(HubEvent::MoneyChange,
            HubListener(nullptr, 77, [this](const HubPayload& p) { moneyEvents.push_back(PayloadAs<int64_t>(p)); }));
    Frames(2);
    // The starting money may have raised events during set-up; clearing them leaves only changes
    // that the test itself causes.
    moneyEvents.clear();
  }
  // The thresholds are totals and the rows count from zero: 10 experience reaches level 1, titled
  // "Cook 2", and 60 reaches level 3, the last.
  static std::vector<ExperienceData> Levels() {
    std::vector<ExperienceData> rows(4);
    const int need[] = {0, 10, 30, 60};
    for (int i = 0; i < 4; ++i) {
      rows[static_cast<size_t>(i)].mainTitle = "Cook";
      rows[static_cast<size_t>(i)].title = "Cook " + std::to_string(i + 1);
      rows[static_cast<size_t>(i)].experienceNeeded = need[i];
    }
    return rows;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  // Adding a half rounds to the nearest frame, so 1.6 seconds gives 96 frames even if the division
  // lands just under it.
  void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }
  DataHandler& data() { return *DataHandler::Instance(); }
  int64_t Money() { return data().GetLong(DataType::Money); }
  UiElement& HudRoot() { return hud.hud->GetComponent<UiDocumentComponent>()->root(); }
  // A HUD element that must exist.
  template <class T = UiElement>
  T& El(const char* name) {
    // Throwing fails the test with the element's name instead of dereferencing null.
    T* e = HudRoot().Q<T>(name);
    if (!e) throw std::runtime_error(std::string("no element ") + name);
    return *e;
  }
  Input& input() { return world.Get<Input>(); }

  TempDir dir;
  // The order of these members matters: the folder must exist before the world that uses its path,
  // and the reference below needs the world. Destruction runs in reverse, so the world goes before
  // its folder.
  const std::unique_ptr<World> headless = MakeHeadlessWorld({.seed = 3, .dataDir = dir.path()});
  World& world = *headless;
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
  ExperienceManager* experience = nullptr;
  FocusHandler* focus = nullptr;
  HudParts hud;
  std::vector<int64_t> moneyEvents;
};

}  // namespace ps::test
