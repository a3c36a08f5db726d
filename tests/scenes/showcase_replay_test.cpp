// The showcase stepped without a window: one seed and one input give one game, run after run.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/scene/state_hash.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_panel.h"
#include "showcase/drag_walker.h"
#include "showcase/juice_card.h"
#include "showcase/showcase_scene.h"
#include "showcase/stroller.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

struct Outcome {
  uint64_t hash;
  float walked;
  int sold;
  int arrivals;
};

// Ten seconds of play: a drag across the hall, a tap on the card's button, customers strolling.
Outcome Play(uint64_t seed) {
  TempDir data;
  const std::unique_ptr<World> opened =
      OpenHeadlessScene({.seed = seed, .dataDir = data.path()}, kShowcaseScene, BuildShowcaseScene);
  World& world = *opened;
  Input& input = world.Get<Input>();
  UiPanel& panel = world.Get<UiPanel>();
  for (int frame = 0; frame < 600; ++frame) {
    if (frame == 30) input.PushFingerDown(0, {270, 500});
    if (frame > 30 && frame < 200) input.PushFingerMove(0, {270 + static_cast<float>(frame - 30), 560});
    if (frame == 200) input.PushFingerUp(0, {440, 560});
    if (frame == 260 || frame == 261) {
      UiElement* buy =
          world.FindObjectOfType<JuiceCard>()->gameObject().GetComponent<UiDocumentComponent>()->root().Q("Buy");
      const Rect r = buy->worldBound();
      const Vec2 at = panel.PanelToScreen({r.x + r.width / 2, r.y + r.height / 2});
      if (frame == 260) input.PushFingerDown(0, at);
      if (frame == 261) input.PushFingerUp(0, at);
    }
    world.Frame(1.0 / 60);
  }
  int arrivals = 0;
  for (Stroller* s : world.FindObjectsOfType<Stroller>()) arrivals += s->arrivals();
  return {StateHash(world), world.FindObjectOfType<DragWalker>()->distanceWalked(),
          world.FindObjectOfType<JuiceCard>()->sold(), arrivals};
}

TEST(ShowcaseReplayTest, TwoRunsWithOneSeedEndInTheSameState) {
  const Outcome a = Play(42);
  const Outcome b = Play(42);
  EXPECT_EQ(a.hash, b.hash);
  EXPECT_EQ(a.walked, b.walked);
  EXPECT_EQ(a.arrivals, b.arrivals);
  // The run did something worth comparing: the cook walked, a juice was sold, customers got somewhere.
  EXPECT_GT(a.walked, 2.0f);
  EXPECT_EQ(a.sold, 1);
  EXPECT_GT(a.arrivals, 0);
  EXPECT_NE(Play(43).hash, a.hash);  // and another seed plays another game
}

}  // namespace
}  // namespace ps
