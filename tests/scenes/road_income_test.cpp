// The game's measure of income counts every restaurant the player has played, not only the one open now: in
// the juice bar, a buffet already played adds its own idle income per minute.
#include <gtest/gtest.h>

#include <memory>

#include "floor/common_level_stats.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "progression/idle_earnings_ui.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "scenes/kit/road.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

TEST(RoadIncomeTest, ASecondRestaurantsIdleIncomeIsCounted) {
  TempDir data;
  const std::unique_ptr<World> opened = OpenHeadlessScene({.seed = 2, .dataDir = data.path()}, kJuiceBarScene,
                                                          {{kJuiceBarScene, BuildJuiceBarScene},
                                                           // The buffet's progress is all the juice bar reads of it.
                                                           {kBuffetScene, [](World& w) { w.CreateObject("Buffet"); }}});
  World& world = *opened;
  FingerPilot pilot(world);
  pilot.Frames(3);
  const IdleEarningsUI& alone = *IdleEarningsUI::Instance();
  const double juiceBar = alone.GetIdleIncomePerMinute();

  // The buffet played up to its sixth level; the juice bar opened again reads it from the saves.
  const kit::RoadStop& buffet = *kit::StopOf(kBuffetScene);
  GameSaver::Instance()->SetData(std::string("v3-") + buffet.levelStatsId,
                                 R"({"firstOpen":false,"level":5,"experience":4000,"title":"Cook"})");
  world.OpenSceneNow(kJuiceBarScene);
  pilot.Frames(3);
  std::shared_ptr<CommonLevelStats> buffetStats = kit::LevelStats(world, buffet.levelStats, buffet.levelStatsId);
  buffetStats->Initialize();
  const double buffetIncome = IdleEarningsUI::GetIncomeFromStats(*buffetStats);
  ASSERT_GT(buffetIncome, 0) << "a played buffet earns while the player is away";
  EXPECT_NEAR(IdleEarningsUI::Instance()->GetIdleIncomePerMinute(), juiceBar + buffetIncome, 1e-6);
  world.Shutdown();
}

}  // namespace
}  // namespace ps
