// Every screen of the game opened in the buffet, each at a phone's 540 x 960, a tall 9:21 phone and a wide
// window. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else into screens/ in the
// build folder) for people to look at; the checks make sure the screen shows, every text on it fits its box and lies
// on the screen, and every button is big enough for a thumb and lies on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "../gl/gl_fixture.h"
#include "../hud/text_checks.h"
#include "actors/hiring_manager.h"
#include "ads/ads_handler.h"
#include "ads/ads_ui.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/world_text.h"
#include "floor/common_level_stats.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/locked_room.h"
#include "floor/player_free_base.h"
#include "floor/player_upgrade_manager.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "framework/app_platform.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/util.h"
#include "progression/boost_box.h"
#include "progression/boost_spawn_manager.h"
#include "progression/delivery_manager.h"
#include "progression/delivery_ui.h"
#include "progression/mission_ui.h"
#include "progression/money_box_manager.h"
#include "progression/settings_ui.h"
#include "progression/speed_boost_machine.h"
#include "progression/speed_boost_manager.h"
#include "progression/tutorial_event_manager.h"
#include "progression/world_portal.h"
#include "scenes/buffet/buffet_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"
#include "ui/notification_ui.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps::test {
namespace {

constexpr float kThumb = 44;  // panel units: the least height of a button

// Puts one box of a booster's manager down and opens it.
class OpenBox : public Component {
 public:
  Routine Run(IBoostManager* manager, Ref<Transform> at) { co_await manager->HandleSpawnLifetime(at); }
};

class ScreensLookTest : public GlTest {
 public:
  enum class Start {
    Fresh,  // a player who has just installed the game
    Along,  // the buffet's last level reached and every room paid
  };

 protected:
  // The pictures are kept in the build folder unless another place is asked for.
  void SetUp() override {
    GlTest::SetUp();
    if (std::getenv("PLATESTACK_SCREENSHOT_DIR")) return;
    std::filesystem::create_directories(kPictures);
    setenv("PLATESTACK_SCREENSHOT_DIR", kPictures, 0);
    ownPictureDir_ = true;
  }
  void TearDown() override {
    world_.reset();
    if (ownPictureDir_) unsetenv("PLATESTACK_SCREENSHOT_DIR");
  }
  static constexpr const char* kPictures = PLATESTACK_BINARY_DIR "/screens";

  void Open(const std::string& folder, int width, int height) {
    world_.reset();
    world_ = MakeHeadlessWorld({.seed = 5, .dataDir = folder, .width = width, .height = height});
    world_->Get<AppPlatform>().version = "1.0.0";  // as the application sets it
    world_->RegisterScene(kBuffetScene, BuildBuffetScene);
    world_->OpenSceneNow(kBuffetScene);
    pilot_ = std::make_unique<FingerPilot>(*world_);
  }
  // The far-along save is made once and copied for every screen that starts from it.
  const std::string& AlongSave() {
    if (!along_.empty()) return along_;
    along_ = data.path() + "/along";
    std::filesystem::create_directories(along_);
    Open(along_, 540, 960);
    TutorialEventManager::Instance()->ForceCompleteTutorial();
    ReachLevel();
    Open(along_, 540, 960);
    Frames(30);
    PayEveryRoom(*world_);
    SetMoney(86420);
    Frames(30);
    world_.reset();
    return along_;
  }
  void OpenAt(Start start, const std::string& name, int width, int height) {
    const std::string folder = data.path() + "/" + name;
    std::filesystem::create_directories(folder);
    if (start == Start::Along) std::filesystem::copy(AlongSave(), folder, std::filesystem::copy_options::recursive);
    Open(folder, width, height);
  }
  static void SetMoney(int64_t amount) {
    DataHandler::Instance()->SetData(DataType::Money, amount);
    Hub::emit(HubEvent::MoneyChange, HubPayload{amount});
  }
  Transform& Player() { return world_->FindObjectOfType<PlayerFreeBase>()->transform(); }
  // Sets the player down on a point of the floor and lets the pads there notice.
  void StandOn(const Vec3& at, double seconds = 1.5) {
    Player().SetPosition(at);
    pilot_->Wait(seconds);
  }
  UiElement& Hud() { return *Ui::Instance()->rootElement(); }
  UiElement* El(const char* name) { return Hud().Q(name); }
  void PlaceBox(IBoostManager& manager) {
    auto& opener = world_->CreateObject("Opener").AddComponent<OpenBox>();
    opener.StartRoutine(opener.Run(&manager, BoostSpawnManager::Instance()->spawnLocations[0].location));
    pilot_->Frames(2);
  }
  void ReachNextLevel() {
    TutorialEventManager::Instance()->ForceCompleteTutorial();
    ExperienceManager& experience = *ExperienceManager::Instance();
    experience.AddExperience(experience.GetExperienceToNextLevel());
  }

  // Every shown text of every document fits its box, as it is drawn, and lies on the screen; every
  // shown button is big enough for a thumb and lies on the screen. Answers how many texts were shown.
  int ExpectEverythingFits() {
    const Vec2 panel = world_->Get<UiPanel>().panelSize();
    int texts = 0;
    for (UiDocumentComponent* document : world_->FindObjectsOfType<UiDocumentComponent>()) {
      if (!document->document() || !document->document()->visible) continue;
      UiElement& root = document->root();
      for (Label* label : root.QueryAll<Label>()) {
        if (!ShownOnScreen(label) || label->text().empty() || InWorld(*label)) continue;
        SCOPED_TRACE(label->name() + " \"" + label->text() + "\"");
        ExpectTextFitsItsBox(*label, label->resolvedStyle().whiteSpace == WhiteSpace::Normal);
        const Rect bound = label->worldBound();
        EXPECT_GE(bound.x, -0.5f) << "off the screen's left";
        EXPECT_GE(bound.y, -0.5f) << "off the screen's top";
        EXPECT_LE(bound.xMax(), panel.x + 0.5f) << "off the screen's right";
        EXPECT_LE(bound.yMax(), panel.y + 0.5f) << "off the screen's bottom";
        ++texts;
      }
      for (Button* button : root.QueryAll<Button>()) {
        if (!ShownOnScreen(button) || InWorld(*button)) continue;
        SCOPED_TRACE(button->name());
        const Rect bound = button->worldBound();
        EXPECT_GE(bound.height, kThumb - 0.5f) << "too small for a thumb";
        EXPECT_GE(bound.x, 0);
        EXPECT_GE(bound.y, 0);
        EXPECT_LE(bound.xMax(), panel.x);
        EXPECT_LE(bound.yMax(), panel.y);
      }
    }
    return texts;
  }
  // World-anchored labels (prices over pads, the van's order sign) follow their place in the world, which may
  // lie beyond the view.
  static bool InWorld(const UiElement& e) {
    for (const UiElement* p = &e; p; p = p->parent())
      if (p->name() == "FloatingUI") return true;
    return false;
  }

 public:
  // The screens, each brought up as a player meets it; each answers the element that must show, or null when
  // it did not come up.
  UiElement* Loading() {
    Frames(1);
    return El("LoadingScreen");
  }
  UiElement* HudWithHint() {
    pilot_->Wait(3);  // past the loading cover; the first step's hint card is up
    DataHandler::Instance()->SetData(DataType::AdsTickets, 3);
    SetMoney(1234567);  // the pill's longest kind of amount
    NotificationUI::Instance()->AddNotification(NotificationType::NotEnoughMoney);
    Frames(20);
    return El(TutorialEventManager::kHintCardName);
  }
  UiElement* SwipeHint() {
    pilot_->Wait(3.5);  // the swipe hint comes up once the player has stood still
    return El("TutorialHandScreen");
  }
  UiElement* Joystick() {
    pilot_->Wait(3);
    const Screen& screen = world_->Get<Screen>();
    const Vec2 from{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.25f};
    Input& input = world_->Get<Input>();
    input.PushFingerDown(0, from);
    Frames(1);
    const float reach = static_cast<float>(std::min(screen.width, screen.height));
    input.PushFingerMove(0, from + Vec2{reach * 0.12f, reach * 0.1f});
    Frames(40);
    return ControlsUI::Instance()->joystickEdge();
  }
  UiElement* Settings() {
    pilot_->Wait(3);
    SettingsUI::Instance()->ShowMenu();
    Frames(20);
    return SettingsUI::Instance()->settingsRoot.Get();
  }
  UiElement* LevelUpChoice() {
    pilot_->Wait(3);
    ReachNextLevel();
    if (!pilot_->RunUntil([] { return LevelUpShows("UpgradeRoot"); }, 6)) return nullptr;
    pilot_->Frames(20);  // the card has grown to its size
    return El("UpgradeRoot");
  }
  UiElement* LevelUpBonus() {
    if (!LevelUpChoice()) return nullptr;
    pilot_->Tap(*El("SpeedButton"));
    if (!pilot_->RunUntil([] { return LevelUpShows("BonusCashRoot"); }, 3)) return nullptr;
    pilot_->Frames(20);
    return El("BonusCashRoot");
  }
  UiElement* UpgradeStation() {
    pilot_->Wait(3);
    PlayerUpgradeManager& station = *PlayerUpgradeManager::Instance();
    StandOn(station.transform().position() + Vec3{0, 0, 1.2f}, 0.2);
    station.OnEnter();
    if (!pilot_->RunUntil([&] { return station.inUse; }, 3)) return nullptr;
    pilot_->Wait(1);  // the camera has framed the station
    return station.upgradeMenu.Get();
  }
  UiElement* HiringDesk() {
    pilot_->Wait(3);
    HiringManager& desk = *world_->FindObjectOfType<HiringManager>();
    StandOn(desk.transform().TransformPoint({0, 0, 1.7f}), 0.2);
    desk.OnEnter();
    if (!pilot_->RunUntil([&] { return desk.inUse; }, 5)) return nullptr;
    pilot_->Wait(1);
    return desk.hiringMenu.Get();
  }
  UiElement* TileOfAStation() {
    pilot_->Wait(3);
    TutorialEventManager::Instance()->ForceCompleteTutorial();
    DataHandler::Instance()->SetData(DataType::Money, int64_t{0});  // the pad takes nothing while it is looked at
    StandOn(world_->FindObjectOfType<Upgrader>()->transform().position());
    return TilePanel();
  }
  UiElement* TileOfARoom() {
    pilot_->Wait(3);
    TutorialEventManager::Instance()->ForceCompleteTutorial();
    DataHandler::Instance()->SetData(DataType::Money, int64_t{0});
    for (LockedRoom* room : world_->FindObjectsOfType<LockedRoom>())
      if (!room->isUnlocked) {
        StandOn(room->transform().position());
        break;
      }
    return TilePanel();
  }
  UiElement* TilePanel() {
    GameObject* panel = world_->Find("TileInfoPanel");
    return panel ? panel->GetComponent<UiDocumentComponent>()->root().Q("TilePanel") : nullptr;
  }
  UiElement* IdleEarnings() {
    pilot_->Wait(3);
    DataHandler::Instance()->SetData(DataType::LastPauseTime, std::to_string(Util::GetTimeInSeconds(*world_) - 5400));
    world_->SetFocused(true);
    if (!pilot_->RunUntil([&] { return ShownOnScreen(El("IdleEarnings")); }, 3)) return nullptr;
    pilot_->Frames(20);
    return El("IdleEarnings");
  }
  UiElement* AdvertCountdown() {
    pilot_->Wait(3);
    AdsUI::Instance()->disableBlockerScreen = false;
    AdsHandler::Instance()->ShowInterstitial({});
    pilot_->Wait(1.6);
    return El("InterstitialCountdown");
  }
  UiElement* LunchBreak() {
    if (!AdvertCountdown()) return nullptr;
    if (!pilot_->RunUntil([] { return AdsUI::Instance()->HintVisible(); }, 6)) return nullptr;
    pilot_->Frames(5);
    return El("InterstitialBlockerScreen");
  }
  // The mean brightness of the screen's bottom band, below every card: the world as it shows through.
  float WorldBrightness() {
    const Screen& screen = world_->Get<Screen>();
    RenderFrame(&world_->Get<UiPanel>().drawList(), screen.width, screen.height);
    float sum = 0;
    int n = 0;
    for (int y = height_ * 92 / 100; y < height_; y += 3)
      for (int x = 0; x < width_; x += 3, ++n) sum += Pixel(x, y).Luma();
    return sum / static_cast<float>(n);
  }
  UiElement* Missions() {
    pilot_->Wait(3);
    MissionUI& missions = *MissionUI::Instance();
    pilot_->Tap(*missions.openButton);
    if (!pilot_->RunUntil([&] { return ShownOnScreen(missions.missionRoot.Get()); }, 2)) return nullptr;
    pilot_->Wait(1);
    return missions.missionRoot.Get();
  }
  UiElement* Delivery() {
    pilot_->Wait(3);
    DeliveryUI& delivery = *DeliveryUI::Instance();
    DeliveryManager::Instance()->cooldownAfterAppLaunchMinutes = 0;  // the first order waits for minutes of play
    Hub::emit(HubEvent::MarkBeforeInterstitial, int32_t{1});
    if (!pilot_->RunUntil([&] { return ShownOnScreen(delivery.deliveryMenu.Get()); }, 12)) return nullptr;
    pilot_->Wait(2);  // the camera has moved from the van to the spot
    return delivery.deliveryMenu.Get();
  }
  UiElement* Portal() {
    pilot_->Wait(3);
    WorldPortal& portal = *world_->FindObjectOfType<WorldPortal>();
    StandOn(portal.GetEnterZone()->transform().position(), 0.2);
    portal.OnEnter();
    pilot_->Wait(1.5);  // the camera's blend
    return portal.inUse ? portal.worldMenu.Get() : nullptr;
  }
  UiElement* MoneyBox() {
    pilot_->Wait(3);
    MoneyBoxManager& boxes = *world_->FindObjectOfType<MoneyBoxManager>();
    PlaceBox(boxes);
    if (!boxes.activeBox) return nullptr;
    boxes.activeBox->OnEnter();
    if (!pilot_->RunUntil([&] { return ShownOnScreen(El("MoneyBoxMenu")); }, 3)) return nullptr;
    pilot_->Wait(1.5);  // the camera settles on the box
    return El("MoneyBoxMenu");
  }
  UiElement* SpeedBox() {
    pilot_->Wait(3);
    SpeedBoostManager& boxes = *world_->FindObjectOfType<SpeedBoostManager>();
    boxes.boxesOpened = 1;  // a paid box
    PlaceBox(boxes);
    if (!boxes.activeBox) return nullptr;
    boxes.activeBox->OnEnter();
    if (!pilot_->RunUntil([&] { return ShownOnScreen(El("SpeedBoostMenuDynamic")); }, 3)) return nullptr;
    pilot_->Wait(1.5);
    return El("SpeedBoostMenuDynamic");
  }
  UiElement* SpeedMachine() {
    pilot_->Wait(3);
    SpeedBoostMachine& machine = *world_->FindObjectOfType<SpeedBoostMachine>();
    machine.OnEnter();
    if (!pilot_->RunUntil([&] { return ShownOnScreen(El("SpeedBoostMenu")); }, 3)) return nullptr;
    pilot_->Wait(1.5);
    return El("SpeedBoostMenu");
  }
  // The jar's offer stands in the world: the filled jar, its collect pad and the pad that doubles it.
  UiElement* TipJarOffer() {
    pilot_->Wait(3);
    TipJar& jar = *world_->FindObjectOfType<TipJar>();
    jar.AddValue(jar.GetMaxValue(), false);
    StandOn(jar.transform().TransformPoint({-1.4f, 0, 1.3f}), 1.5);  // beside its pads
    if (!jar.rvZone || !jar.rvZone->activeInHierarchy()) return nullptr;
    // With tickets in the wallet the pad still says what it does.
    const std::vector<WorldText*> texts = world_->FindObjectsOfType<WorldText>();
    const bool offerSaid = std::any_of(texts.begin(), texts.end(), [](const WorldText* t) { return t->text == "x2"; });
    EXPECT_TRUE(offerSaid) << "the doubling pad shows its x2";
    return &Hud();
  }

  TempDir data;
  std::string along_;
  std::unique_ptr<FingerPilot> pilot_;
  bool ownPictureDir_ = false;
};

// A screen: how the game is started and how the screen is brought up.
struct ScreenCase {
  const char* name;
  ScreensLookTest::Start start;
  UiElement* (ScreensLookTest::*open)();
};

struct Size {
  const char* name;
  int width, height;
};
constexpr Size kSizes[] = {{"540x960", 540, 960}, {"9x21", 540, 1260}, {"wide", 1280, 720}};
using Start = ScreensLookTest::Start;

const ScreenCase kScreens[] = {
    {"loading", Start::Fresh, &ScreensLookTest::Loading},
    {"hud", Start::Fresh, &ScreensLookTest::HudWithHint},
    {"swipe_hint", Start::Fresh, &ScreensLookTest::SwipeHint},
    {"joystick", Start::Fresh, &ScreensLookTest::Joystick},
    {"settings", Start::Fresh, &ScreensLookTest::Settings},
    {"level_up_choice", Start::Fresh, &ScreensLookTest::LevelUpChoice},
    {"level_up_bonus", Start::Fresh, &ScreensLookTest::LevelUpBonus},
    {"upgrade_station", Start::Along, &ScreensLookTest::UpgradeStation},
    {"hiring_desk", Start::Along, &ScreensLookTest::HiringDesk},
    {"tile_station", Start::Fresh, &ScreensLookTest::TileOfAStation},
    {"tile_room", Start::Fresh, &ScreensLookTest::TileOfARoom},
    {"idle_earnings", Start::Along, &ScreensLookTest::IdleEarnings},
    {"advert_countdown", Start::Along, &ScreensLookTest::AdvertCountdown},
    {"lunch_break", Start::Along, &ScreensLookTest::LunchBreak},
    {"missions", Start::Along, &ScreensLookTest::Missions},
    {"delivery", Start::Along, &ScreensLookTest::Delivery},
    {"portal", Start::Along, &ScreensLookTest::Portal},
    {"money_box", Start::Along, &ScreensLookTest::MoneyBox},
    {"speed_box", Start::Along, &ScreensLookTest::SpeedBox},
    {"speed_machine", Start::Along, &ScreensLookTest::SpeedMachine},
    {"tip_jar_offer", Start::Along, &ScreensLookTest::TipJarOffer},
};

TEST_F(ScreensLookTest, EveryScreenReadsClearlyOnAPhoneATallPhoneAndAWideWindow) {
  for (const ScreenCase& screen : kScreens)
    for (const Size& size : kSizes) {
      const std::string name = std::string("screen_") + screen.name + "_" + size.name;
      SCOPED_TRACE(name);
      OpenAt(screen.start, name, size.width, size.height);
      UiElement* shown = (this->*screen.open)();
      DrawScreen(name, size.width, size.height);
      EXPECT_TRUE(shown && ShownOnScreen(shown)) << "the screen did not come up";
      EXPECT_GT(ExpectEverythingFits(), 0) << "the screen shows texts";
      world_.reset();
    }
}

// A screen that closes while the break is up takes the shared backdrop with it; the break stays dimmed.
TEST_F(ScreensLookTest, TheLunchBreakDimsTheWorldAlsoWhenAnotherScreenCloses) {
  OpenAt(Start::Along, "lunch_break_dim", 540, 960);
  ASSERT_TRUE(AdvertCountdown());
  const float playing = WorldBrightness();
  ASSERT_TRUE(LunchBreak());
  EXPECT_LT(WorldBrightness(), playing * 0.6f) << "the world behind the break is dimmed";
  ViewHandler::Instance()->CloseView("Settings");
  pilot_->Frames(2);
  EXPECT_LT(WorldBrightness(), playing * 0.75f) << "the break keeps the world dimmed on its own";
}

}  // namespace
}  // namespace ps::test
