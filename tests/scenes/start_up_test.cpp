// The game's start, stepped without a window: the loading scene opens the restaurant where the player left
// off, and the juice bar stands up in its frame with the stored money on the HUD, a joystick that hears the
// first focus, the camera at its height and the swipe hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_document_component.h"
#include "floor/experience_manager.h"
#include "floor/player_free_base.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "scenes/loading/loading_scene.h"
#include "showcase/showcase_scene.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "ui/tutorial_hand_ui.h"

namespace ps {
namespace {

class StartUpTest : public ::testing::Test {
 protected:
  void Open(const std::string& scene) {
    world = OpenHeadlessScene({.seed = 3, .dataDir = data.path()}, scene,
                              {{kMainLoadingScene, BuildMainLoadingScene},
                               {kJuiceBarScene, BuildJuiceBarScene},
                               {kShowcaseScene, BuildShowcaseScene}});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.0 / 60);
  }
  // A file of the data folder, written as the game writes its stores.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(data.path() + "/" + name) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(data.path() + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The value stored under a key in one of the typed store's files; null when absent.
  nlohmann::json Stored(const std::string& file, int key) const {
    const nlohmann::json table = nlohmann::json::parse(Read(file), nullptr, false);
    if (!table.is_object()) return nullptr;
    const auto& keys = table["keys"];
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return table["values"][i];
    return nullptr;
  }
  // Where an object was created among the scene's objects; -1 when it is not there.
  int Position(std::string_view name) const {
    const auto& objects = world->objects();
    for (size_t i = 0; i < objects.size(); ++i)
      if (objects[i]->name() == name) return static_cast<int>(i);
    return -1;
  }
  UiElement& Hud() const { return world->Find("Hud")->GetComponent<UiDocumentComponent>()->root(); }

  TempDir data;
  std::unique_ptr<World> world;
};

TEST_F(StartUpTest, TheLoadingSceneOpensWhereThePlayerLeftOff) {
  struct Case {
    const char* stored;  // LastOpenedScene in the string file; nullptr: a fresh data folder
    const char* opened;
  };
  for (const Case& c :
       {Case{nullptr, kJuiceBarScene}, Case{kShowcaseScene, kShowcaseScene}, Case{"ClosedLongAgo", kJuiceBarScene}}) {
    SCOPED_TRACE(c.stored ? c.stored : "fresh");
    for (const char* file : {"dataString1.dat", "dataInt1.dat"}) std::remove((data.path() + "/" + file).c_str());
    if (c.stored) Write("dataString1.dat", std::string(R"({"keys":[7],"values":[")") + c.stored + R"("]})");
    Open(kMainLoadingScene);
    EXPECT_EQ(world->activeScene(), kMainLoadingScene);
    Frames(10);
    EXPECT_EQ(world->activeScene(), c.opened);
    // The start was counted and written when the loading scene went away.
    EXPECT_EQ(Stored("dataInt1.dat", static_cast<int>(DataType::AppLaunches)), 1) << Read("dataInt1.dat");
    world.reset();
  }
}

TEST_F(StartUpTest, TheFrameworkStandsInTheOrderItsRulesNeed) {
  Open(kJuiceBarScene);
  const int hub = Position("Hub"), data = Position("DataHandler"), saver = Position("GameSaver"),
            game = Position("GameHandler");
  EXPECT_EQ(hub, 0);
  EXPECT_LT(hub, data);
  EXPECT_LT(data, saver);
  EXPECT_LT(saver, game);
  EXPECT_LT(Position("FloatingUI"), Position("HallFloor")) << "labels of the floor plan find their layer";
  EXPECT_LT(Position("Controls"), Position("FocusHandler"));
  EXPECT_EQ(Position("BoostManager"), static_cast<int>(world->objects().size()) - 1);
}

TEST_F(StartUpTest, TheJuiceBarShowsTheStoredMoneyAndAJoystickThatMayMove) {
  Write("dataLong1.dat", R"({"keys":[0,21],"values":[12345,500]})");
  Open(kJuiceBarScene);
  Frames(3);
  const GameHandler* game = GameHandler::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->restaurantType, RestaurantType::Tutorial);
  EXPECT_EQ(ExperienceManager::Instance()->GetMaxLevel(), 2);
  EXPECT_EQ(Hud().Q("Money")->Q<Label>("Value")->text(), "12.3K");
  EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), 12345);
  EXPECT_TRUE(ControlsUI::Instance()->isControllable()) << "the joystick heard the first default focus";

  // A drag shows the ring under the finger and starts the level.
  Input& input = world->Get<Input>();
  input.PushFingerDown(0, {270, 300});
  Frames(1);
  input.PushFingerMove(0, {330, 360});
  Frames(5);
  EXPECT_TRUE(ControlsUI::Instance()->fingerDown());
  EXPECT_EQ(ControlsUI::Instance()->joystickEdge()->resolvedStyle().opacity, 1);
}

TEST_F(StartUpTest, TheCameraLooksDownOnAboutThirteenMetresRoundThePlayer) {
  Open(kJuiceBarScene);
  Frames(120);
  const Camera* camera = Camera::Main(*world);
  ASSERT_NE(camera, nullptr);
  const Vec3 forward = camera->transform().forward();
  EXPECT_NEAR(std::asin(-forward.y) * 180 / std::acos(-1.0f), 50, 0.5f);
  // Where the screen's middle row meets the floor, from edge to edge.
  const auto floorPoint = [&](float x) {
    const Ray ray = camera->ScreenPointToRay({x, 480});
    return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
  };
  const Vec3 left = floorPoint(0), right = floorPoint(540);
  EXPECT_NEAR(right.x - left.x, 13, 1);
  const Vec3 middle = (left + right) * 0.5f;
  const auto* player = world->FindObjectOfType<PlayerFreeBase>();
  ASSERT_NE(player, nullptr);
  const Vec3 at = player->transform().position();
  EXPECT_LT(std::hypot(middle.x - at.x, middle.z - at.z), 1.5f) << "the player stands in the middle of the view";
}

TEST_F(StartUpTest, TheSwipeHintComesUpAndGoesWhenAFingerIsDown) {
  Open(kJuiceBarScene);
  auto* hint = world->FindObjectOfType<TutorialHandUI>();
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->swipeRenderer && hint->tutorialHandRenderingRoot) << "the hand is wired";
  Frames(150);
  EXPECT_TRUE(hint->showing());
  EXPECT_TRUE(hint->tutorialHandRenderingRoot->activeInHierarchy());
  EXPECT_NE(hint->swipeRenderer->tutorialTween(), nullptr);
  world->Get<Input>().PushFingerDown(0, {270, 300});
  Frames(2);
  EXPECT_FALSE(hint->showing());
  EXPECT_FALSE(hint->tutorialHandRenderingRoot->activeInHierarchy());
}

}  // namespace
}  // namespace ps
