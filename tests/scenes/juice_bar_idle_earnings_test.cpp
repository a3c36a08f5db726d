// The juice bar opened an hour after the player left it: the offer of the time away comes up as the bar opens,
// and one tap on collect pays it into the wallet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/label.h"
#include "engine/ui/ui_document_component.h"
#include "floor/experience_manager.h"
#include "framework/data_handler.h"
#include "progression/idle_earnings_ui.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"

namespace ps {
namespace {

constexpr int64_t kSecond = 10'000'000;  // clock ticks
constexpr int64_t kHour = 3600;

class JuiceBarIdleEarningsTest : public ::testing::Test {
 protected:
  void Open() {
    world = OpenHeadlessScene({.seed = 6, .clock = WallClock::Fixed(ticks), .dataDir = data.path()}, kJuiceBarScene,
                              BuildJuiceBarScene);
    pilot = std::make_unique<FingerPilot>(*world);
  }
  // An element of the offer (the level-up has a "CollectButton" too).
  UiElement& El(const char* name) {
    UiElement* e = world->Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q("IdleEarnings");
    if (e && name != std::string_view("IdleEarnings")) e = e->Q(name);
    if (!e) throw std::runtime_error(std::string("no element ") + name);
    return *e;
  }
  bool Shown(const char* name) { return ShowsOnScreen(&El(name)); }
  int64_t Money() { return DataHandler::Instance()->GetLong(DataType::Money); }

  TempDir data;
  std::shared_ptr<int64_t> ticks = std::make_shared<int64_t>(639'000'000'000 * kSecond);
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_F(JuiceBarIdleEarningsTest, AnHourAwayIsOfferedWhenTheBarOpensAndCollectingPaysIntoTheWallet) {
  Open();
  pilot->Wait(3);
  EXPECT_FALSE(Shown("IdleEarnings")) << "a first start offers nothing";
  ExperienceManager::Instance()->AddExperience(100);  // played a while, still at the first level
  world->Shutdown();
  world.reset();

  *ticks += kHour * kSecond;
  Open();
  pilot->Frames(1);  // the screens are laid out
  ASSERT_TRUE(pilot->RunUntil([&] { return Shown("IdleEarnings"); }, 5));
  // The juice bar's first level earns 2 units a minute while away, 4 at its unit of 2: 240 in the hour.
  EXPECT_EQ(static_cast<Label&>(El("Income")).text(), "240");
  pilot->Wait(3);  // past the loading cover
  const int64_t before = Money();
  pilot->Tap(El("CollectButton"));
  ASSERT_TRUE(pilot->RunUntil([&] { return Money() == before + 240; }, 4)) << "money " << Money();
  EXPECT_FALSE(Shown("IdleEarnings"));
  EXPECT_EQ(DataHandler::Instance()->GetString(DataType::LastPauseTime), std::to_string(*ticks / kSecond));
}

}  // namespace
}  // namespace ps
