// The showcase in a real window under X: a real mouse drag walks the cook and a real click on the card's
// button sells a juice. The pointer is moved by xdotool, so the events travel through the X server and SDL
// exactly as a player's would. Needs an X display (scripts/test runs the tests under Xvfb).
#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "host/app/event_pump.h"
#include "host/app/presenter.h"
#include "showcase/drag_walker.h"
#include "showcase/juice_card.h"
#include "showcase/showcase_scene.h"
#include "support/driver_allocations.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kTitle = "Platestack showcase test";

class ShowcaseWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "needs xdotool";
    DriverAllocations drivers;
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    std::string error;
    presenter = Presenter::Create({kTitle, kWidth, kHeight}, &error);
    ASSERT_TRUE(presenter) << error;
    world = std::make_unique<World>(
        WorldConfig{.seed = 11, .dataDir = data.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    pump = std::make_unique<EventPump>(*world, presenter->window());
    world->Get<UiPanel>();
    ConnectUiToInput(*world);
    world->RegisterScene(kShowcaseScene, BuildShowcaseScene);
    world->OpenSceneNow(kShowcaseScene);
    Frames(1);  // the first frame compiles the shaders
  }
  void TearDown() override {
    DriverAllocations drivers;
    pump.reset();
    world.reset();
    presenter.reset();
    SDL_Quit();
  }
  // Steps and draws frames while the X server delivers what xdotool sends.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      pump->Poll();
      int w = 0, h = 0;
      presenter->DrawableSize(&w, &h);
      pump->UpdateScreen(w, h);
      world->BeginFrame(1.0 / 60);
      presenter->Present(*world, world->Get<UiPanel>().drawList());
      world->EndFrame();
      SDL_Delay(5);
    }
  }
  // Runs xdotool in the background on the test's window (%1); coordinates are window points from the top-left.
  void Xdotool(const std::string& commands) {
    const std::string line = fmt::format("xdotool search --sync --name '^{}$' {} &", kTitle, commands);
    ASSERT_EQ(std::system(line.c_str()), 0);
  }
  Vec2 WindowPointOf(const char* elementName) {
    UiPanel& panel = world->Get<UiPanel>();
    UiElement* e = nullptr;
    for (JuiceCard* card : world->FindObjectsOfType<JuiceCard>())
      e = card->gameObject().GetComponent<UiDocumentComponent>()->root().Q(elementName);
    if (!e) return {-1, -1};
    const Rect r = e->worldBound();
    const Vec2 screen = panel.PanelToScreen({r.x + r.width / 2, r.y + r.height / 2});
    int w = 0, h = 0;
    presenter->DrawableSize(&w, &h);
    const float pointsPerPixel = static_cast<float>(kWidth) / static_cast<float>(std::max(w, 1));
    return {screen.x * pointsPerPixel, (static_cast<float>(h) - screen.y) * pointsPerPixel};
  }

  TempDir data;
  std::unique_ptr<Presenter> presenter;
  std::unique_ptr<World> world;
  std::unique_ptr<EventPump> pump;
};

TEST_F(ShowcaseWindowTest, ARealDragWalksTheCookAndARealClickSells) {
  Frames(30);
  DragWalker* walker = world->FindObjectOfType<DragWalker>();
  JuiceCard* card = world->FindObjectOfType<JuiceCard>();
  ASSERT_TRUE(walker && card);
  const Vec3 before = walker->transform().position();

  // Press in the middle of the hall, drag up and to the right, and hold there until the cook has walked a few
  // metres (however fast this machine draws), then let go.
  Xdotool(
      "windowraise %1 mousemove --window %1 270 420 mousedown 1 mousemove --window %1 290 400 mousemove --window %1 "
      "320 360");
  for (int i = 0; i < 1500 && walker->distanceWalked() < 2.0f; ++i) Frames(1);
  Xdotool("mouseup 1");
  for (int i = 0; i < 600 && walker->dragging(); ++i) Frames(1);
  Frames(10);
  const Vec3 after = walker->transform().position();
  EXPECT_GE(walker->drags(), 1);
  EXPECT_GE(walker->distanceWalked(), 2.0f);
  EXPECT_GT(after.z, before.z + 0.5f);  // up on the screen is away from the camera
  EXPECT_GT(after.x, before.x + 0.2f);  // and right is right

  const Vec2 buy = WindowPointOf("Buy");
  ASSERT_GT(buy.x, 0);
  Xdotool(fmt::format("mousemove --window %1 {} {} click 1", static_cast<int>(buy.x), static_cast<int>(buy.y)));
  Frames(40);
  EXPECT_EQ(card->sold(), 1);
  EXPECT_LT(glm::distance(walker->transform().position(), after), 0.05f);  // a click on the card walks nowhere

  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  const std::string path = (dir ? std::string(dir) : data.path()) + "/showcase_window.png";
  EXPECT_TRUE(presenter->Screenshot(path));
  // A bright, busy picture: many colours, none of them covering most of the frame, nothing near black.
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(presenter->Pixels(rgba, w, h));
  std::map<int, int> buckets;  // 4 bits a channel
  int nearBlack = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    ++buckets[(rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4)];
    if (rgba[i] + rgba[i + 1] + rgba[i + 2] < 45) ++nearBlack;
  }
  int largest = 0;
  for (const auto& [bucket, count] : buckets) largest = std::max(largest, count);
  const int pixels = w * h;
  EXPECT_GT(buckets.size(), 300u);
  EXPECT_LT(largest, pixels / 4);
  EXPECT_LT(nearBlack, pixels / 200);
}

}  // namespace
}  // namespace ps
