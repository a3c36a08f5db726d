// The HUD over the juice stand, drawn at a phone's 540 x 960, a tall 9:21 phone and a wide window. Each frame
// is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people
// to look at; the checks make sure no HUD text is clipped, cut short or pushed off the panel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "showcase/juice_card.h"
#include "showcase/showcase_scene.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "text_checks.h"
#include "ui/hud_builder.h"
#include "ui/money_spawner_ui.h"
#include "ui/notification_ui.h"

namespace ps::test {
namespace {

class HudLookTest : public GlTest {
 protected:
  // A fresh player on every screen: each size gets its own data folder.
  void Build(const std::string& name, int width, int height, bool drag = true) {
    const std::string folder = data.path() + "/" + name;
    std::filesystem::create_directories(folder);
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = folder, .width = width, .height = height}, kShowcaseScene,
                               BuildShowcaseScene);
    // The card of the showcase would sit over the HUD's middle; this look is of the HUD.
    for (JuiceCard* card : world_->FindObjectsOfType<JuiceCard>())
      card->gameObject().GetComponent<UiDocumentComponent>()->document()->visible = false;
    world_->BeginBatch();
    world_->CreateObject("hub").AddComponent<Hub>();
    world_->CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(*world_);
    world_->CreateObject("saver").AddComponent<GameSaver>();
    auto& game = world_->CreateObject("game").AddComponent<GameHandler>();
    stats->saveDataId = "lookLevels";
    game.commonLevelStats = stats;
    auto& xp = world_->CreateObject("xp").AddComponent<ExperienceManager>();
    xp.experienceData.resize(2);
    xp.experienceData[0].title = "Juice Apprentice";
    xp.experienceData[1].title = "Juice Master";
    xp.experienceData[1].experienceNeeded = 40;
    BuildHud(*world_, {.loadingScreen = false, .tutorialHand = !drag});
    world_->CreateObject("focus").AddComponent<FocusHandler>();
    world_->EndBatch();
    stats->Initialize();
    DataHandler::Instance()->SetData(DataType::Money, int64_t{12345});
    DataHandler::Instance()->SetData(DataType::AdsTickets, 3);
    Frames(3);
    xp.AddExperience(26);
    NotificationUI::Instance()->AddNotification(NotificationType::NextRestaurantUnlocked);
    if (!drag) {
      Frames(150);  // the swipe hint comes up after two seconds
      return;
    }
    // A finger dragging up and to the right from the lower middle, held there.
    Input& input = world_->Get<Input>();
    const Vec2 from{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.25f};
    input.PushFingerDown(0, from);
    Frames(1);
    input.PushFingerMove(0, from + Vec2{static_cast<float>(width) * 0.12f, static_cast<float>(width) * 0.1f});
    Frames(40);
  }
  UiElement& Hud() { return world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root(); }
  // Every shown label of the HUD holds its text in one line within its box, and its box lies on the panel.
  void ExpectTextFits() { ExpectShownTextFits(Hud(), world_->Get<UiPanel>().panelSize()); }
  // The pixel at a share of an element's box, (0, 0) its top-left corner.
  Rgba PixelOfElement(const char* name, Vec2 at) {
    const Rect r = Hud().Q(name)->worldBound();
    const Vec2 s = world_->Get<UiPanel>().PanelToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
  }
  TempDir data;
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
};

TEST_F(HudLookTest, TheHudReadsClearlyOnAPhoneATallPhoneAndAWideWindow) {
  struct Size {
    const char* name;
    int width, height;
  };
  for (const Size& size : {Size{"hud_540x960", 540, 960}, Size{"hud_9x21", 540, 1260}, Size{"hud_wide", 1280, 720}}) {
    SCOPED_TRACE(size.name);
    Build(size.name, size.width, size.height);
    DrawScreen(size.name);
    ExpectTextFits();
    // The badges keep their own colours over whatever the world shows behind them.
    const Rgba money = PixelOfElement("MoneyIcon", {0.25f, 0.5f});
    EXPECT_GT(money.g, money.r + 60) << "the money badge is green";
    const Rgba pill = PixelOfElement("Money", {0.55f, 0.2f});
    EXPECT_GT(pill.r, 235) << "the pill is cream";
    EXPECT_GT(pill.b, 190);
    EXPECT_EQ(ControlsUI::Instance()->joystickEdge()->resolvedStyle().opacity, 1) << "the held drag shows the ring";
    EXPECT_EQ(Hud().Q<Label>("Value")->text(), "12.3K");
  }
}

TEST_F(HudLookTest, APayoutFliesOverTheHudIntoTheMoneyPill) {
  Build("hud_payout", 540, 960, false);
  MoneySpawnerUI::Instance()->SpawnMoney(20, 1000);
  Frames(40);  // burst out and holding
  DrawScreen("hud_payout");
  int green = 0;
  for (int y = 300; y < 700; y += 4)
    for (int x = 100; x < 440; x += 4)
      if (const Rgba p = Pixel(x, y); p.g > p.r + 40 && p.g > p.b + 20) ++green;
  EXPECT_GT(green, 40) << "bills are drawn over the world";
  Frames(60);
  EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), 13345);
}

TEST_F(HudLookTest, TheSwipeHintSitsLowAndClearOfTheBanner) {
  Build("hud_hint", 540, 960, false);
  DrawScreen("hud_hint");
  ExpectTextFits();
  UiElement& hint = *Hud().Q("TutorialHandScreen");
  EXPECT_TRUE(hint.displayed());
  const Rect r = hint.worldBound();
  EXPECT_GT(r.y, world_->Get<UiPanel>().panelSize().y * 0.6f) << "in the lower part of the screen";
}

}  // namespace
}  // namespace ps::test
