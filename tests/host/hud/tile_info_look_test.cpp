// The tile information card over the juice stand: a station's figures beside its upgrade pad and a locked
// room's price, drawn at a phone's 540 x 960, a tall 9:21 phone and a wide window. Each frame is written as a
// PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look at; the
// checks make sure the card's text is neither clipped nor cut short, and that the card stays on the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/player_resources.h"
#include "floor/tile_info.h"
#include "floor/tile_info_manager.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "scenes/kit/info_tile.h"
#include "showcase/juice_card.h"
#include "showcase/showcase_scene.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "text_checks.h"
#include "ui/hud_builder.h"
#include "ui/money_text.h"
#include "ui/ui.h"

namespace ps::test {
namespace {

// A round badge icon: a coloured disc with a white ring and a white dot, 96 pixels across.
Texture BadgeIcon(Color color) {
  constexpr int kSize = 96;
  TextureData data{.name = "badge", .width = kSize, .height = kSize};
  data.pixels.resize(static_cast<size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - kSize / 2.0f, static_cast<float>(y) + 0.5f - kSize / 2.0f);
      const float r = kSize / 2.0f;
      const float alpha = std::clamp(r - d, 0.0f, 1.0f);
      const bool white = d < r * 0.32f || (d > r * 0.62f && d < r * 0.78f);
      const Color c = white ? Color{1, 1, 1, 1} : color;
      uint8_t* p = &data.pixels[static_cast<size_t>((y * kSize + x) * 4)];
      p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
      p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
      p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  return MakeTexture(std::move(data));
}

class TileInfoLookTest : public GlTest {
 protected:
  // The showcase with the whole HUD, the player's wallet, a press's tile beside the upgrade pad and a locked
  // room's tile at the hall's side.
  void Build(const std::string& name, int width, int height, bool seconds = true) {
    const std::string folder = data.path() + "/" + name;
    std::filesystem::create_directories(folder);
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = folder, .width = width, .height = height}, kShowcaseScene,
                               BuildShowcaseScene);
    for (JuiceCard* card : world_->FindObjectsOfType<JuiceCard>())
      card->gameObject().GetComponent<UiDocumentComponent>()->document()->visible = false;
    world_->BeginBatch();
    world_->CreateObject("hub").AddComponent<Hub>();
    auto& store = world_->CreateObject("data").AddComponent<DataHandler>();
    store.initialData = InitialData::Load(*world_);
    store.buildSettings->useTileInfoSeconds = seconds;
    world_->CreateObject("saver").AddComponent<GameSaver>();
    auto& game = world_->CreateObject("game").AddComponent<GameHandler>();
    stats->saveDataId = "tileLookLevels";
    game.commonLevelStats = stats;
    world_->CreateObject("xp").AddComponent<ExperienceManager>().experienceData.resize(1);
    BuildHud(*world_, {.loadingScreen = false, .tutorialHand = false});
    world_->CreateObject("focus").AddComponent<FocusHandler>();
    world_->Find("Player")->AddComponent<PlayerResources>();
    press = &Tile("PressPad", {0, 0.01f, -2.8f}, TileInfoType::Upgrade);
    room = &Tile("RoomPad", {-2.6f, 0.01f, -1.6f}, TileInfoType::Unlock);
    world_->EndBatch();
    stats->Initialize();
    DataHandler::Instance()->SetData(DataType::Money, int64_t{12345});
    Frames(30);
  }
  // The kit's tile on a pad, with two row icons painted on its model as a station's would be.
  TileInfo& Tile(const char* name, Vec3 pad, TileInfoType type) {
    GameObject& object = world_->CreateObject(name);
    object.transform().SetPosition(pad);
    TileInfo& tile = kit::AttachInfoTile(*world_, object, type);
    for (const Color c : {Color::Hex(0xF2994A), Color::Hex(0x9B51E0)}) {
      auto& icon = world_->CreateObject("icon", &tile.model->transform()).AddComponent<MeshRenderer>();
      icon.material.texture = BadgeIcon(c);
      tile.iconRenderers.emplace_back(icon);
    }
    return tile;
  }
  void ShowPress(int32_t level, int32_t maxLevel) {
    press->Show();
    const bool last = level >= maxLevel;
    press->SetUpgradeInfo({.currenLevel = level,
                           .maxLevel = maxLevel,
                           .speedFrom = 4.5f - 0.5f * static_cast<float>(level),
                           .speedTo = last ? 0 : 4.0f - 0.5f * static_cast<float>(level),
                           .speedOriginal = 4.5f,
                           .rows = {{nullptr, 4 + level, last ? 0 : 5 + level},
                                    {nullptr, 12, last ? 0 : 16},
                                    {nullptr, 120, last ? 0 : 1250}}});
    Frames(20);
  }
  void ShowRoom(int64_t price) {
    room->SetUnlockInfo(price);
    room->Show();
    Frames(20);
  }
  UiElement& Panel() { return world_->Find("TileInfoPanel")->GetComponent<UiDocumentComponent>()->root(); }
  // Every shown label of the card holds its text in its box, and the card lies on the panel.
  void ExpectCardReads() {
    const Vec2 panel = world_->Get<UiPanel>().panelSize();
    UiElement& card = *Panel().Q("TilePanel");
    ASSERT_TRUE(card.displayed());
    const Rect bound = card.worldBound();
    EXPECT_GE(bound.x, -0.5f);
    EXPECT_GE(bound.y, -0.5f);
    EXPECT_LE(bound.xMax(), panel.x + 0.5f);
    EXPECT_LE(bound.yMax(), panel.y + 0.5f);
    int labels = 0;
    for (Label* label : card.QueryAll<Label>()) {
      if (!ShownOnScreen(label) || label->text().empty()) continue;
      ++labels;
      SCOPED_TRACE(label->name() + " \"" + label->text() + "\"");
      ExpectTextFitsItsBox(*label);
      const Rect at = label->worldBound();
      const Rect parent = label->parent()->worldBound();
      EXPECT_GE(at.x, parent.x - 0.5f) << "outside its row";
      EXPECT_LE(at.xMax(), parent.xMax() + 0.5f) << "outside its row";
    }
    EXPECT_GT(labels, 1);
  }
  // The pixel at a share of a card element's box, (0, 0) its top-left corner.
  Rgba PixelOfElement(const char* name, Vec2 at) {
    const Rect r = Panel().Q(name)->worldBound();
    const Vec2 s = world_->Get<UiPanel>().PanelToScreen({r.x + r.width * at.x, r.y + r.height * at.y});
    return Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
  }
  Label& Text(const char* name) { return *Panel().Q<Label>(name); }

  TempDir data;
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
  TileInfo* press = nullptr;
  TileInfo* room = nullptr;
};

struct Size {
  const char* name;
  int width, height;
};
constexpr Size kSizes[] = {{"540x960", 540, 960}, {"9x21", 540, 1260}, {"wide", 1280, 720}};

TEST_F(TileInfoLookTest, AStationsCardReadsClearlyOnEveryScreen) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    Build(std::string("tile_upgrade_") + size.name, size.width, size.height);
    ShowPress(2, 6);
    DrawScreen(std::string("tile_upgrade_") + size.name);
    ExpectCardReads();
    EXPECT_EQ(Text("TimeTo").text(), "3.0s");
    EXPECT_EQ(Text("Title").text(), "Level 3");
    const Rgba cream = PixelOfElement("Card", {0.5f, 0.04f});
    EXPECT_GT(cream.r, 235) << "the card is cream over the world";
    EXPECT_GT(cream.b, 190);
    const Rgba fill = PixelOfElement("LevelProgress", {0.2f, 0.5f});
    EXPECT_GT(fill.g, fill.r + 40) << "the level bar fills in green";
    const Rect card = Panel().Q("Card")->worldBound();
    const Vec2 middle = world_->Get<UiPanel>().PanelToScreen({card.x + card.width / 2, card.y + card.height / 2});
    EXPECT_FALSE(Ui::IsOverlappingUi(middle, false)) << "a finger on the card still steers the player";
  }
}

TEST_F(TileInfoLookTest, TheLastLevelAndThePercentGainRead) {
  Build("tile_max_540x960", 540, 960);
  ShowPress(6, 6);
  DrawScreen("tile_max_540x960");
  ExpectCardReads();
  EXPECT_FALSE(Panel().Q("TimeToRoot")->displayed());
  Build("tile_percent_540x960", 540, 960, false);
  ShowPress(1, 6);
  DrawScreen("tile_percent_540x960");
  ExpectCardReads();
  EXPECT_EQ(Text("TimeFrom").text(), "+078%");
}

TEST_F(TileInfoLookTest, ALockedRoomsPriceReadsClearlyOnEveryScreen) {
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    Build(std::string("tile_unlock_") + size.name, size.width, size.height);
    ShowRoom(1250000);
    DrawScreen(std::string("tile_unlock_") + size.name);
    ExpectCardReads();
    EXPECT_EQ(Text("Title").text(), "Buy");
    EXPECT_EQ(Text("UnlockPrice").text(), MoneyToString(1250000));
    const Rgba price = PixelOfElement("UnlockRoot", {0.08f, 0.9f});
    EXPECT_GT(price.g, price.r + 40) << "the price is on money green";
  }
}

}  // namespace
}  // namespace ps::test
