// The upgrade station's menu open over the juice stand at a phone's 540 x 960, with one row to buy, one fully
// upgraded and one waiting for a level. The frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set,
// else the test's temporary folder) for people to look at; the checks make sure no text of the menu is clipped
// and that it reads as the HUD's other screens do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../gl/gl_fixture.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/player_upgrade_manager.h"
#include "framework/camera_handler.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "scenes/kit/upgrade_station.h"
#include "showcase/juice_card.h"
#include "showcase/showcase_scene.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "text_checks.h"
#include "ui/ads_button.h"
#include "ui/hud_builder.h"

namespace ps::test {
namespace {

constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr Vec3 kStation{0, 0, -2.0f};

class UpgradeMenuLookTest : public GlTest {
 protected:
  void Build() {
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path(), .width = kScreenWidth, .height = kScreenHeight},
                               kShowcaseScene, BuildShowcaseScene);
    for (JuiceCard* card : world_->FindObjectsOfType<JuiceCard>())
      card->gameObject().GetComponent<UiDocumentComponent>()->document()->visible = false;
    // The station takes the place of the showcase's own pad.
    if (GameObject* pad = world_->Find("upgrade_pad")) pad->SetActive(false);
    world_->BeginBatch();
    world_->CreateObject("hub").AddComponent<Hub>();
    world_->CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(*world_);
    world_->CreateObject("saver").AddComponent<GameSaver>();
    auto& game = world_->CreateObject("game").AddComponent<GameHandler>();
    levels->saveDataId = "lookLevels";
    game.commonLevelStats = levels;
    auto& xp = world_->CreateObject("xp").AddComponent<ExperienceManager>();
    xp.experienceData.resize(3);
    xp.experienceData[1].experienceNeeded = 40;
    xp.experienceData[2].experienceNeeded = 90;
    BuildHud(*world_, {.loadingScreen = false, .tutorialHand = false});
    world_->CreateObject("focus").AddComponent<FocusHandler>();
    GameObject& main = *world_->Find("MainCamera");
    camera_ = main.GetComponent<Camera>();
    auto& cameras = main.AddComponent<CameraHandler>();
    cameras.playingCamera = world_->Find("PlayingCamera")->GetComponent<VirtualCamera>();
    station = &kit::UpgradeStation(*world_, {.position = kStation, .yaw = 180}, nullptr);
    world_->EndBatch();
    levels->Initialize();
    DataHandler::Instance()->SetData(DataType::Money, int64_t{12345});
    DataHandler::Instance()->SetData(DataType::AdsTickets, 2);
    Frames(3);
  }
  UiElement& Menu() { return *world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q("UpgradeMenu"); }
  // Every shown label of the menu holds its text in one line within its box, and its box lies on the panel.
  void ExpectTextFits() {
    EXPECT_GT(ExpectShownTextFits(Menu(), world_->Get<UiPanel>().panelSize()), 10)
        << "the open menu shows its titles, names, levels, prices and states";
  }
  Rgba PixelOfElement(const UiElement& e, Vec2 at) {
    const Rect r = e.worldBound();
    const Vec2 s = world_->Get<UiPanel>().PanelToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
  }

  TempDir data;
  std::shared_ptr<CommonLevelStats> levels = std::make_shared<CommonLevelStats>();
  PlayerUpgradeManager* station = nullptr;
};

TEST_F(UpgradeMenuLookTest, TheOpenMenuReadsClearlyOverTheStation) {
  Build();
  // Capacity fully bought; stacking speed opens at level 1, not reached.
  PlayerUpgradeStats& stats = *station->stats;
  stats.SetStackSizeUpgrades(static_cast<int32_t>(stats.GetStackSizeUpgradesData().size()));
  Hub::emit(HubEvent::PlayerUpgraded);
  // A level-up unlocks stacking speed: the dot over the station lights up.
  GameObject& player = *world_->Find("Player");
  const Vec3 pad = kit::UpgradeStationPad(*station)->transform().position();
  player.transform().SetPosition(pad + Vec3{1.5f, 0, -1});
  levels->SetExperience(40, 1, "");
  Hub::emit(HubEvent::LevelUpEnd);
  Frames(60);
  ASSERT_TRUE(station->notificationDot->activeInHierarchy());
  DrawScreen("upgrade_station_dot");
  const Vec3 dot = station->notificationDot->transform().position();
  const Rgba red = PixelAt(dot + Vec3{0.12f, 0, 0});
  EXPECT_GT(red.r, red.g + 60) << "the dot is red where it floats";
  levels->SetExperience(0, 0, "");
  // The player walks onto the pad and waits.
  player.transform().SetPosition(pad);
  station->OnEnter();
  Frames(90);  // the camera's blend
  ASSERT_TRUE(station->inUse);
  DrawScreen("upgrade_menu_540x960");
  ExpectTextFits();

  const auto& rows = station->GetButtonDatas();
  EXPECT_TRUE(ShownOnScreen(rows[0].moneyButton.Get()) && ShownOnScreen(rows[0].adsButton.Get()))
      << "speed can be bought";
  EXPECT_TRUE(ShownOnScreen(rows[1].checkMark.Get())) << "capacity is maxed";
  EXPECT_EQ(rows[1].levelLabel->text(), "Level 6 - MAX");
  EXPECT_TRUE(ShownOnScreen(rows[2].moreExperienceNeeded.Get())) << "stacking speed waits for a level";

  // Chunky buttons a thumb can hit, green for money and blue for the advert, and the card on the panel.
  UiElement* done = Menu().Q<Button>("DoneButton");
  for (const UiElement* button :
       {static_cast<const UiElement*>(rows[0].moneyButton.Get()),
        static_cast<const UiElement*>(rows[0].adsButton.Get()), static_cast<const UiElement*>(done)})
    EXPECT_GE(button->worldBound().height, 44) << button->name();
  const Rgba money = PixelOfElement(*rows[0].moneyButton, {0.1f, 0.3f});
  EXPECT_GT(money.g, money.r + 40) << "the money button is green";
  const Rgba ads = PixelOfElement(*rows[0].adsButton, {0.1f, 0.3f});
  EXPECT_GT(ads.b, ads.r + 60) << "the advert button is blue";
  const Rect card = Menu().Q("UpgradeCard")->worldBound();
  const Vec2 panel = world_->Get<UiPanel>().panelSize();
  EXPECT_GE(card.x, 0);
  EXPECT_LE(card.xMax(), panel.x);
  EXPECT_LE(card.yMax(), panel.y);
  EXPECT_GT(card.y, panel.y * 0.3f) << "the upper part of the screen shows the station";
}

}  // namespace
}  // namespace ps::test
