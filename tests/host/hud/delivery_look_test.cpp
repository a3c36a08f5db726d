// Delivery orders in a small kit buffet at a phone's 540 x 960: the order's screen as the first order opens it,
// the van parked at the delivery spot with the order sign and the HUD's countdown, and the paid order's screen
// with its collect buttons, and the largest order a restaurant makes, six kinds at once. Each frame is written as a PNG
// (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look at; the checks make
// sure no text is clipped or off the panel, the card sits on the screen, the buttons are big enough for a thumb, and
// collect is green and the advert blue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_panel.h"
#include "floor/item.h"
#include "floor/player_free_base.h"
#include "floor/selective_item_sink.h"
#include "framework/hub.h"
#include "progression/delivery_driver.h"
#include "progression/delivery_ui.h"
#include "scenes/deliveries_trial.h"
#include "scenes/kit/deliveries.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "text_checks.h"
#include "ui/ads_button.h"

namespace ps::test {
namespace {

constexpr int kScreenWidth = 540, kScreenHeight = 960;
constexpr float kThumb = 44;

class DeliveryLookTest : public GlTest {
 protected:
  void Open() {
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path(), .width = kScreenWidth, .height = kScreenHeight},
                               kDeliveriesTrialScene, BuildDeliveriesTrial);
    pilot_ = std::make_unique<FingerPilot>(*world_);
    pilot_->Wait(3);
  }
  Rgba PixelOfElement(const UiElement& e, Vec2 at) {
    const Rect r = e.worldBound();
    const Vec2 s = world_->Get<UiPanel>().PanelToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
  }
  void ExpectCardOnPanel() {
    const Vec2 panel = world_->Get<UiPanel>().panelSize();
    const Rect card = Menu().deliveryMenu->Q("DeliveryCard")->worldBound();
    EXPECT_GE(card.x, 0);
    EXPECT_LE(card.xMax(), panel.x);
    EXPECT_GE(card.y, 0);
    EXPECT_LE(card.yMax(), panel.y);
  }
  DeliveryManager& Orders() { return *DeliveryManager::Instance(); }
  DeliveryUI& Menu() { return *DeliveryUI::Instance(); }
  Transform& Player() { return world_->FindObjectOfType<PlayerFreeBase>()->transform(); }

  TempDir data;
  std::unique_ptr<FingerPilot> pilot_;
};

TEST_F(DeliveryLookTest, TheOrderTheVanAtItsSpotAndThePaidOrderReadClearly) {
  Open();
  const Vec2 panel = world_->Get<UiPanel>().panelSize();
  Hub::emit(HubEvent::MarkBeforeInterstitial, int32_t{1});
  ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(Menu().deliveryMenu.Get()); }, 12));
  pilot_->Wait(0.5);
  DrawScreen("delivery_order_540x960");
  EXPECT_GT(ExpectShownTextFits(*Menu().deliveryMenu, panel), 4) << "the title, the amounts, the time, the reward";
  ExpectCardOnPanel();
  EXPECT_GE(Menu().closeButton->worldBound().height, kThumb);
  EXPECT_FALSE(ShownOnScreen(Menu().completedRoot.Get()));

  pilot_->Tap(*Menu().closeButton);
  pilot_->followPaths = true;
  ASSERT_TRUE(pilot_->WalkTo(Player(), {kDeliveriesTrialDoorX, 0, -10}, 0.5f, 30));
  ASSERT_TRUE(pilot_->WalkTo(Player(), {kDeliveriesTrialDoorX, 0, -13.2f}, 0.5f, 30));
  ASSERT_TRUE(pilot_->RunUntil(
      [&] {
        const DeliveryDriver* van = Orders().currentDriver.Get();
        return van && van->stateMachine.GetState() == DeliveryDriverState::WaitForItems;
      },
      10));
  pilot_->Wait(1.5);  // the camera settles on the player
  DrawScreen("delivery_van_540x960");
  ASSERT_TRUE(ShownOnScreen(Menu().openDeliveryButton.Get())) << "the HUD shows the running order";
  ExpectTextFitsItsBox(*Menu().timerUiLabel);
  EXPECT_GE(Menu().openButton->worldBound().height, kThumb);

  for (const DeliveryItemData& line : std::vector<DeliveryItemData>(Orders().neededItems))
    for (int i = line.currentAmount; i < line.amount; ++i) {
      GameObject& copy = world_->Instantiate(kit::ItemTemplate(line.itemType),
                                             Orders().deliverySink->transform().position(), Quat{1, 0, 0, 0});
      Orders().deliverySink->AddItem(true, *copy.GetComponent<Item>(), false);
    }
  ASSERT_TRUE(pilot_->RunUntil([&] { return Menu().collectable && ShownOnScreen(Menu().deliveryMenu.Get()); }, 8));
  pilot_->Wait(1);
  DrawScreen("delivery_collect_540x960");
  EXPECT_GT(ExpectShownTextFits(*Menu().deliveryMenu, panel), 3);
  ExpectCardOnPanel();
  const UiElement* collect = Menu().collectButton.Get();
  const UiElement* ads = Menu().collectButtonAds.Get();
  ASSERT_TRUE(ShownOnScreen(collect) && ShownOnScreen(ads));
  EXPECT_GE(collect->worldBound().height, kThumb);
  EXPECT_GE(ads->worldBound().height, kThumb);
  const Rgba money = PixelOfElement(*collect, {0.08f, 0.3f});
  EXPECT_GT(money.g, money.r + 40) << "the collect button is green";
  const Rgba advert = PixelOfElement(*ads, {0.08f, 0.3f});
  EXPECT_GT(advert.b, advert.r + 60) << "the advert button is blue";
}

// Six kinds, as many as a garden of crops can be asked for at once: every slot shows on the card, no two overlap,
// and their amounts stay readable.
TEST_F(DeliveryLookTest, AnOrderOfSixKindsShowsEveryKindOnTheCard) {
  Open();
  const Vec2 panel = world_->Get<UiPanel>().panelSize();
  Hub::emit(HubEvent::MarkBeforeInterstitial, int32_t{1});
  ASSERT_TRUE(pilot_->RunUntil([&] { return ShownOnScreen(Menu().deliveryMenu.Get()); }, 12));
  std::vector<DeliveryOption> options;
  std::vector<DeliveryItemData> lines;
  for (ItemType kind :
       {ItemType::Corn, ItemType::Cactus, ItemType::BlackBeans, ItemType::Chili, ItemType::Lime, ItemType::Corncob}) {
    options.push_back({.itemType = kind, .icon = kit::ItemIcon(*world_, kind)});
    lines.push_back({.itemType = kind, .amount = 12, .currentAmount = 5});
  }
  const std::map<ItemType, Ref<UiElement>> slots = DeliveryUI::InitDeliveryIcons(*Menu().itemsRoot, options);
  DeliveryUI::SetDeliveryData(slots, lines);
  pilot_->Wait(0.5);
  DrawScreen("delivery_six_kinds_540x960");
  ASSERT_EQ(slots.size(), options.size());
  std::vector<Rect> shown;
  for (const auto& [kind, slot] : slots) {
    EXPECT_TRUE(ShownOnScreen(slot.Get())) << ItemTypeName(kind) << " has its slot on the card";
    shown.push_back(slot->worldBound());
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const Rect& a = shown[i];
      const Rect& b = shown[j];
      EXPECT_TRUE(a.xMax() <= b.x || b.xMax() <= a.x || a.yMax() <= b.y || b.yMax() <= a.y)
          << "slots " << i << " and " << j << " overlap";
    }
  EXPECT_GE(ExpectShownTextFits(*Menu().deliveryMenu, panel), 6) << "the six amounts";
  ExpectCardOnPanel();
}

}  // namespace
}  // namespace ps::test
