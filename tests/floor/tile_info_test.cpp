/*
 * Checks the tiles that pop up over pads and the single panel they share. TileInfo shows or hides
 * its model and hands its figures to TileInfoManager, which remembers one current tile and turns
 * away upgrade figures from another. Open builds the panel, camera and player and has to come
 * first; Tile then adds tiles. Styles and layout settle during a frame, so checks on the panel
 * usually follow one, while texts can be read right after the call. The last tests let an Upgrader
 * and a LockedRoom drive a tile.
 */
#include "floor/tile_info.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "floor/locked_room.h"
#include "floor/player_resources.h"
#include "floor/tile_info_manager.h"
#include "floor/upgrader.h"
#include "floor/world_label.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "support/floor_world.h"
#include "ui/money_text.h"

namespace ps {
namespace {

Texture Icon(const char* name) {
  // One white pixel is enough, since the tests compare which texture is set and not how it looks.
  return MakeTexture({.name = name, .width = 1, .height = 1, .pixels = {255, 255, 255, 255}});
}

// A station with a level table of its own: levels 0 to maxLevel, two rows of figures.
class FigureStation : public Component, public IUpgradeable {
 public:
  // Counts from 0, while the panel's title counts from 1.
  int32_t level = 0;
  int32_t maxLevel = 3;
  void Upgrade(bool skip) override { level += skip ? 0 : 1; }
  int64_t GetCurrentPrice() override { return GetCurrentOriginalPrice(); }
  // At the last level the price is 0: nothing is left to buy.
  int64_t GetCurrentOriginalPrice() override { return level < maxLevel ? 100 : 0; }
  int32_t GetCurrentLevel() override { return level; }
  TileInfoUpgradeData GetTileInfo() override {
    // Level 0 gives 4.0 s now and 3.0 s next, with rows 2 to 3 and 0 to 10. At the last level the
    // next figures become 0.
    const bool last = level >= maxLevel;
    return {.currenLevel = level,
            .maxLevel = maxLevel,
            .speedFrom = 4.0f - static_cast<float>(level),
            .speedTo = last ? 0 : 3.0f - static_cast<float>(level),
            .speedOriginal = 4,
            .rows = {{nullptr, 2 + level, last ? 0 : 3 + level}, {nullptr, 10 * level, last ? 0 : 10 * level + 10}}};
  }
  std::string GetType() override { return "press"; }
  std::string GetSaveDataId() override { return "press"; }
};

class TileInfoTest : public ::testing::Test {
 protected:
  // The panel, a camera over the floor and the player at the origin; the build switch is set before the
  // panel starts.
  void Open(bool seconds) {
    // The position test divides screen points by this 540 and 960, so the two must stay in step.
    floor.world.Get<Screen>().Resize(540, 960);
    floor.world.Get<UiPanel>();
    floor.world.BeginBatch();
    floor.world.CreateObject("saver").AddComponent<GameSaver>();
    auto& data = floor.world.CreateObject("data").AddComponent<DataHandler>();
    // The initial data is loaded first because the build switch changed on the next line belongs
    // to it.
    data.initialData = InitialData::Load(floor.world);
    data.buildSettings->useTileInfoSeconds = seconds;
    GameObject& eye = floor.world.CreateObject("camera");
    eye.transform().SetPosition({0, 9, -8});
    // From (0, 9, -8) this direction leads straight through the origin, so tiles placed near it
    // are in view.
    eye.transform().SetRotation(LookRotation(Vec3{0, -9, 8}));
    eye.AddComponent<Camera>().isMain = true;
    player = &floor.world.CreateObject("player").AddComponent<PlayerResources>();
    manager = BuildTileInfoPanel(floor.world).GetComponent<TileInfoManager>();
    floor.world.EndBatch();
    floor.world.Frame(FloorWorld::kFrame);
  }
  // A pad's tile at a place, its model a child with `icons` icon renderers.
  TileInfo& Tile(const char* name, Vec3 at, int icons = 0) {
    floor.world.BeginBatch();
    GameObject& pad = floor.world.CreateObject(name);
    pad.transform().SetPosition(at);
    TileInfo& tile = pad.AddComponent<TileInfo>();
    GameObject& model = floor.world.CreateObject(std::string(name) + " model", &pad.transform());
    tile.model = model;
    for (int i = 0; i < icons; ++i) {
      auto& r = floor.world.CreateObject("icon", &model.transform()).AddComponent<MeshRenderer>();
      r.material.texture = Icon("row icon");
      tile.iconRenderers.emplace_back(r);
    }
    tile.defaultIcon = Icon("default");
    tile.unlockIcon = Icon("room");
    floor.world.EndBatch();
    // One frame starts the tile, and with it the shrink that hides it at first. The model is still
    // up when this returns; tests that need it gone run a little longer.
    floor.world.Frame(FloorWorld::kFrame);
    return tile;
  }
  void PlayerAt(Vec3 at) { player->transform().SetPosition(at); }
  UiElement& El(const char* name) {
    UiElement* e = manager->gameObject().GetComponent<UiDocumentComponent>()->root().Q(name);
    // A missing name ends the test with that name as the message, rather than with a null pointer
    // further on.
    if (!e) throw std::runtime_error(name);
    return *e;
  }
  std::string Text(const char* name) { return dynamic_cast<Label&>(El(name)).text(); }
  UiElement& Row(int i) { return *manager->customRows.at(static_cast<size_t>(i)).root; }
  // Displayed as far as its own style goes, after the frame's style pass.
  static bool Shown(const UiElement& e) { return e.displayed(); }
  // Follows the model, which stays active while it shrinks. It can therefore still be true after
  // the tile has begun to hide.
  static bool Up(const TileInfo& tile) { return tile.model->activeSelf(); }

  FloorWorld floor;
  PlayerResources* player = nullptr;
  TileInfoManager* manager = nullptr;
};

TEST_F(TileInfoTest, TilesStartHiddenAndTheCardStandsOverTheTileShown) {
  Open(true);
  TileInfo& tile = Tile("pad", {-1, 0, 0});
  EXPECT_TRUE(Up(tile)) << "the first shrink takes a few frames";
  floor.Run(0.1);
  EXPECT_FALSE(Up(tile));
  EXPECT_FALSE(Shown(El("TilePanel")));
  tile.Show();
  EXPECT_TRUE(Up(tile));
  // The model jumps to its starting scale inside Show itself; 0.2 s later the pop-up has reached
  // full size.
  EXPECT_FLOAT_EQ(tile.model->transform().localScale().x, TilePopUp::kFromScale);
  EXPECT_EQ(manager->currentTileInfo.Get(), &tile);
  floor.Run(0.2);
  EXPECT_FLOAT_EQ(tile.model->transform().localScale().x, 1);
  EXPECT_TRUE(Shown(El("TilePanel")));
  // The card's foot is just above the model's point on the screen, its pointer over the model.
  const Rect card = El("TilePanel").worldBound();
  const Vec3 s = Camera::Main(floor.world)->WorldToScreenPoint(tile.model->transform().position());
  const Vec2 panel = floor.world.Get<UiPanel>().panelSize();
  // The screen point is scaled to the panel's own size. The pointer sits at a fixed share of the
  // card's width, so that spot, not the card's middle, lies over the model.
  EXPECT_NEAR(card.x + card.width * TileInfoManager::kPointerShare, panel.x * s.x / 540, 1);
  const Rect tail = El("Tail").worldBound();
  EXPECT_NEAR(tail.x + tail.width / 2, panel.x * s.x / 540, 1);
  // Screen y runs upwards and panel y downwards, hence 1 - y / 960.
  EXPECT_NEAR(card.yMax(), panel.y * (1 - s.y / 960) - TileInfoManager::kCardLift, 1);
}

// Run once with times in seconds and once with the speed gain in percent: the build switch is read when the
// panel starts.
class TileInfoFiguresTest : public TileInfoTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TileInfoFiguresTest, ThePanelShowsAStationsLevelTimeAndRowsNowAndNext) {
  struct Case {
    const char* what;
    bool seconds;
    TileInfoUpgradeData data;
    const char* title;
    float progress;
    const char* timeFrom;
    const char* timeTo;  // nullptr: the next time is hidden
    int rowsShown;
  };
  const std::vector<TileInfoUpgradeRow> two = {{nullptr, 4, 6}, {nullptr, 2, 3}};
  const std::vector<TileInfoUpgradeRow> three = {{nullptr, 8, 0}, {nullptr, 5, 0}, {nullptr, 1, 0}};
  // The bar shows (level + 1) / (maxLevel + 1): level 2 of 4 gives 3 / 5 = 0.6. Seconds keep one
  // decimal, so 2.04 reads 2.0s. In percent, 1.5 against the original 4 is 0.375, shown as +038%,
  // and the last level shows +000%.
  const Case cases[] = {
      {"seconds, level 3 of 5", true, {2, 4, 2.5f, 2.04f, 4, two}, "Level 3", 0.6f, "2.5s", "2.0s", 2},
      {"seconds, last level", true, {4, 4, 1.5f, 0, 4, three}, "Level 5", 1, "1.5s", nullptr, 3},
      {"percent, level 2", false, {1, 4, 3, 1.5f, 4, two}, "Level 2", 0.4f, "+038%", nullptr, 2},
      {"percent, last level", false, {4, 4, 1.5f, 0, 4, three}, "Level 5", 1, "+000%", nullptr, 3},
      {"no rows", true, {0, 2, 3, 2, 3, {}}, "Level 1", 1.0f / 3, "3.0s", "2.0s", 0},
  };
  Open(GetParam());
  TileInfo& tile = Tile("pad", {1, 0, 0}, 3);
  // The tile must be the current one before it sends figures, or the panel would refuse them.
  tile.Show();
  for (const Case& c : cases) {
    // The panel runs in one mode per test, so cases written for the other mode wait for the other
    // run.
    if (c.seconds != GetParam()) continue;
    SCOPED_TRACE(c.what);
    tile.SetUpgradeInfo(c.data);
    floor.world.Frame(FloorWorld::kFrame);
    EXPECT_EQ(Text("Title"), c.title);
    EXPECT_FLOAT_EQ(manager->upgradeProgressBar->GetValue(), c.progress);
    EXPECT_TRUE(Shown(El("UpgradeRoot")));
    EXPECT_TRUE(Shown(El("LevelProgress")));
    EXPECT_FALSE(Shown(El("UnlockRoot")));
    EXPECT_EQ(Text("TimeFrom"), c.timeFrom);
    EXPECT_EQ(Shown(El("TimeToRoot")), c.timeTo != nullptr);
    if (c.timeTo) EXPECT_EQ(Text("TimeTo"), c.timeTo);
    const Length width = El("TimeFromRoot").resolvedStyle().width;
    EXPECT_EQ(width == Length::Percent(TileInfoManager::kPercentModeTimeWidth), !c.seconds) << "the time's width";
    // A full bar marks the last level. The rows then show their present figure alone, so the next
    // one is not compared.
    const bool maxed = c.progress >= 1;
    for (int i = 0; i < TileInfoManager::kCustomRowCount; ++i) {
      SCOPED_TRACE(i);
      // Stops at a wrong row count, before the row's texts are read.
      ASSERT_EQ(Shown(Row(i)), i < c.rowsShown);
      if (i >= c.rowsShown) continue;
      const TileInfoManager::CustomRow& row = manager->customRows[static_cast<size_t>(i)];
      EXPECT_EQ(row.from->text(), std::to_string(c.data.rows[static_cast<size_t>(i)].from));
      EXPECT_EQ(Shown(*row.toRoot), !maxed);
      if (!maxed) EXPECT_EQ(row.to->text(), std::to_string(c.data.rows[static_cast<size_t>(i)].to));
    }
  }
}

TEST_F(TileInfoTest, RowsBeyondTheIconRenderersGetTheDefaultIcon) {
  Open(true);
  TileInfo& tile = Tile("pad", {1, 0, 0}, 1);
  tile.Show();
  // Three rows meet one renderer. Row 0 takes the renderer's texture even though the station sends
  // an icon of its own; rows 1 and 2 have no renderer and fall back to the default.
  tile.SetUpgradeInfo({0, 3, 2, 1, 2, {{Icon("station's own"), 1, 2}, {nullptr, 3, 4}, {nullptr, 5, 6}}});
  floor.world.Frame(FloorWorld::kFrame);
  const Texture painted = tile.iconRenderers[0]->material.texture;
  EXPECT_EQ(manager->customRows[0].icon->resolvedStyle().backgroundTexture, painted) << "the model's icon wins";
  for (size_t i : {1u, 2u}) EXPECT_EQ(manager->customRows[i].icon->resolvedStyle().backgroundTexture, tile.defaultIcon);
}

TEST_F(TileInfoTest, ShowingASecondTileHidesTheFirstAtOnceAndItsLateRefreshIsRefused) {
  Open(true);
  TileInfo& first = Tile("first", {1, 0, 0});
  TileInfo& second = Tile("second", {3, 0, 0});
  floor.Run(0.1);
  first.Show();
  first.SetUpgradeInfo({1, 3, 2, 1, 2, {}});
  second.Show();
  EXPECT_FALSE(Up(first)) << "hidden in the same frame";
  // Hiding also ends the tile's listening, so a hidden tile does not go on reacting as if it were
  // shown.
  EXPECT_FALSE(first.listening());
  EXPECT_TRUE(Up(second));
  second.SetUpgradeInfo({2, 3, 2, 1, 2, {}});
  EXPECT_EQ(Text("Title"), "Level 3");
  // The refusal is reported by the return value; the same call through the tile below is dropped
  // without a sign.
  EXPECT_FALSE(manager->SetUpgradeData(first, {0, 3, 2, 1, 2, {}}));
  first.SetUpgradeInfo({0, 3, 2, 1, 2, {}});
  EXPECT_EQ(Text("Title"), "Level 3") << "a late refresh from the first pad changes nothing";
  // Back to the first: the second hides, and the first fills the panel again.
  first.Show();
  EXPECT_FALSE(Up(second));
  first.SetUpgradeInfo({0, 3, 2, 1, 2, {}});
  EXPECT_EQ(Text("Title"), "Level 1");
  // The current tile stays the panel's after it hid.
  first.Hide(true);
  // Hiding does not clear the current tile, so the panel goes on accepting its figures until
  // another tile is shown.
  EXPECT_TRUE(manager->SetUpgradeData(first, {1, 3, 2, 1, 2, {}}));
}

TEST_F(TileInfoTest, TheUnlockViewIsFilledWhicheverTileIsCurrent) {
  Open(true);
  TileInfo& pad = Tile("pad", {1, 0, 0});
  TileInfo& room = Tile("room", {-2, 0, 0});
  pad.Show();
  pad.SetUpgradeInfo({1, 3, 2, 1, 2, {{nullptr, 1, 2}}});
  // The room's tile was not shown first. Unlock information skips the check for the current tile:
  // it replaces the upgrade view but leaves the pad current.
  room.SetUnlockInfo(12500);
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_EQ(manager->currentTileInfo.Get(), &pad);
  EXPECT_EQ(Text("Title"), "Buy");
  EXPECT_EQ(Text("UnlockPrice"), MoneyToString(12500));
  EXPECT_TRUE(Shown(El("UnlockRoot")));
  EXPECT_FALSE(Shown(El("UpgradeRoot")));
  EXPECT_FALSE(Shown(El("LevelProgress")));
  EXPECT_EQ(El("UnlockIcon").resolvedStyle().backgroundTexture, room.unlockIcon);
}

TEST_F(TileInfoTest, ATileHidesWithAShrinkOnceThePlayerIsFarEnoughAway) {
  Open(true);
  TileInfo& tile = Tile("pad", {0, 0, 0});
  floor.Run(0.1);
  tile.Show();
  // The limit lies between 3.1 and 3.2, and the two positions stand on either side of it.
  PlayerAt({3.1f, 0, 0});
  floor.Run(1);
  EXPECT_TRUE(Up(tile)) << "3.1 is still close";
  PlayerAt({3.2f, 0, 0});
  floor.Run(0.06);
  EXPECT_TRUE(tile.IsShown()) << "one more check and a wait come first";
  const double start = floor.Now();
  while (Up(tile) && floor.Now() - start < 1) floor.world.Frame(FloorWorld::kFrame);
  EXPECT_FALSE(Up(tile));
  // The bound adds up the wait before hiding, the length of the shrink and 0.05 s for whole
  // frames.
  EXPECT_LE(floor.Now() - start, 0.2 + TilePopUp::kDownSeconds + 0.05);
  // The routine must be gone as well as the model; one left running would go on watching a hidden
  // tile.
  EXPECT_FALSE(tile.showingRoutine) << "the watch ended with it";
  EXPECT_FALSE(tile.listening());
}

TEST_F(TileInfoTest, AShowWhileTheTileShrinksAwayKeepsItUp) {
  Open(true);
  TileInfo& tile = Tile("pad", {0, 0, 0});
  // Called right after Tile, while the opening shrink is still running. Without cancelling it, the
  // end of that shrink would switch the model off again.
  tile.Show();  // in the first shrink of the scene's start
  floor.Run(0.3);
  EXPECT_TRUE(Up(tile));
  EXPECT_FLOAT_EQ(tile.model->transform().localScale().x, 1);
  // Hide(false) shrinks the model away over time, unlike Hide(true), which hides it at once. The
  // Show in the same frame has to win over it.
  tile.Hide(false);
  tile.Show();
  floor.Run(0.3);
  EXPECT_TRUE(Up(tile));
  EXPECT_TRUE(tile.showingRoutine);
}

TEST_F(TileInfoTest, APopUpComesUpNearThePlayerAndWaitsBeforeItsNextCheck) {
  Open(true);
  floor.world.BeginBatch();
  GameObject& sign = floor.world.CreateObject("sign");
  PopupUi& popup = sign.AddComponent<PopupUi>();
  popup.model = floor.world.CreateObject("sign model", &sign.transform());
  floor.world.EndBatch();
  PlayerAt({2.6f, 0, 0});
  floor.Run(2);
  // The approach limit lies between 2.4 and 2.6, nearer than the distance at which a sign that is
  // up goes away, so a player standing between the two does not make it flicker.
  EXPECT_FALSE(popup.model->activeSelf()) << "2.6 is not close enough";
  PlayerAt({2.4f, 0, 0});
  double start = floor.Now();
  while (!popup.IsShown() && floor.Now() - start < 1) floor.world.Frame(FloorWorld::kFrame);
  ASSERT_TRUE(popup.IsShown());
  // In the worst case the player arrives just after a check, so one full poll interval may pass,
  // plus a frame or so.
  EXPECT_LE(floor.Now() - start, PopupUi::kApproachPollSeconds + 0.03);
  const double shownAt = floor.Now();
  PlayerAt({3.2f, 0, 0});
  floor.Run(0.4);
  EXPECT_FALSE(popup.model->activeSelf()) << "3.2 away hides it";
  PlayerAt({1, 0, 0});
  while (!popup.IsShown() && floor.Now() - shownAt < 3) floor.world.Frame(FloorWorld::kFrame);
  // The cooldown counts from the moment the sign came up, not from when it hid: the 0.4 s spent
  // hiding are part of it. One poll interval is added because the next check follows the cooldown.
  EXPECT_NEAR(floor.Now() - shownAt, popup.cooldownToShowAgain + PopupUi::kApproachPollSeconds, 0.06);
}

// Bool gives false and true, so the panel is opened once in percent and once in seconds.
INSTANTIATE_TEST_SUITE_P(SecondsAndPercent, TileInfoFiguresTest, ::testing::Bool());

// The pads drive their tiles: the upgrade pad shows its station's figures and refreshes them after a level.
TEST_F(TileInfoTest, AnUpgradePadShowsItsStationAndTheNextLevelAfterBuying) {
  Open(true);
  TileInfo& tile = Tile("tile", {1, 0, 0});
  floor.world.BeginBatch();
  auto& station = floor.world.CreateObject("station").AddComponent<FigureStation>();
  Upgrader& pad = floor.world.CreateObject("pad").AddComponent<Upgrader>();
  pad.targetObject = station.gameObject();
  pad.text = floor.world.CreateObject("label").AddComponent<WorldLabel>();
  pad.dropAreaRenderer = floor.world.CreateObject("fill").AddComponent<MeshRenderer>();
  pad.tileInfo = tile;
  floor.world.EndBatch();
  floor.Run(1.3);
  SphereCollider& body = player->gameObject().AddComponent<SphereCollider>();
  player->gameObject().SetTag("Player");
  // The entry is called directly with a collider on the object tagged as the player; no bodies
  // have to meet.
  pad.OnTriggerEnter(body);
  EXPECT_TRUE(Up(tile));
  EXPECT_EQ(Text("Title"), "Level 1");
  // The station at level 0 offers 4.0 - 1 = 3.0 s next.
  EXPECT_EQ(Text("TimeTo"), "3.0s");
  // Pays the whole price of level 1. The level is bought while the following frames run, and the
  // pad then refreshes its tile without a second entry.
  pad.Pay(100);
  floor.Run(1.1);
  EXPECT_EQ(station.level, 1);
  EXPECT_EQ(Text("Title"), "Level 2");
  EXPECT_EQ(Text("TimeFrom"), "3.0s");
  // The first row is 2 + level, so it reads 3 after one purchase.
  EXPECT_EQ(manager->customRows[0].from->text(), "3");
}

TEST_F(TileInfoTest, ALockedRoomShowsItsPriceAndShrinksItsTileAwayWhenBought) {
  Open(true);
  TileInfo& tile = Tile("tile", {1, 0, 0});
  floor.world.BeginBatch();
  LockedRoom& room = floor.world.CreateObject("room").AddComponent<LockedRoom>();
  room.originalPrice2 = Price::Absolute(2000);
  room.saveDataID = "tileRoom";
  room.pelwickEventId = "tileRoom";
  room.gameObject().AddComponent<BoxCollider>().isTrigger = true;
  room.tileInfo = tile;
  floor.world.EndBatch();
  floor.Run(1);
  SphereCollider& body = player->gameObject().AddComponent<SphereCollider>();
  player->gameObject().SetTag("Player");
  // Stepping on the room is enough to show its tile and fill the unlock view; the test does not
  // touch the tile itself.
  room.OnTriggerEnter(body);
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_TRUE(Up(tile));
  EXPECT_EQ(Text("Title"), "Buy");
  EXPECT_EQ(Text("UnlockPrice"), MoneyToString(2000));
  // The full price buys the room at once, but the tile leaves with the animated hide: its model is
  // still active right after the payment and off 0.2 s later.
  room.Pay(2000);
  EXPECT_TRUE(Up(tile)) << "it shrinks away";
  floor.Run(0.2);
  EXPECT_FALSE(Up(tile));
}

}  // namespace
}  // namespace ps
