/*
 * Checks that a fire catches once enough items lie ready at the sink it watches, or on the pile
 * that sink forwards to, and that it then burns on without starting over. The fixture ties a sink,
 * a play counter and three idle flames to one fire object; the tests land items, advance the clock
 * and count burning flames.
 */
#include "restaurants/decor/fire_trigger_ads.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/game_object.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "support/floor_world.h"

namespace ps {
namespace {

class FireTriggerAdsTest : public ::testing::Test {
 protected:
  FireTriggerAdsTest() {
    sink = &floor.world.CreateObject("Counter").AddComponent<ItemSink>();
    sink->maxCapacity = 20;
    GameObject& object = floor.world.CreateObject("Fire");
    feedback = &object.AddComponent<FeedbackPlayer>();
    // An entry that only counts, so a second start would show as flares reaching 2.
    feedback->entries.push_back({.action = ParticlesFeedback{.play = [this] { ++flares; }}});
    fire = &object.AddComponent<FireTriggerAds>();
    fire->targetSink = sink;
    for (int i = 0; i < 3; ++i) {
      ParticleSettings s;
      // The flames must be idle at first, or Burning would count them before the fire had lit any.
      s.playOnAwake = false;
      flames.push_back(&floor.world.CreateObject("Flame", &object.transform()).AddComponent<ParticleSystem>(s));
      fire->fireParticles.emplace_back(flames.back());
    }
  }
  void Land(int count) {
    for (int i = 0; i < count; ++i) sink->AddItem(true, floor.MakeItem(ItemType::Juice1, 0.2f), true);
    floor.Run(0.02);
  }
  int Burning() const {
    int n = 0;
    for (const ParticleSystem* f : flames) n += f->isEmitting() ? 1 : 0;
    return n;
  }

  FloorWorld floor;
  ItemSink* sink = nullptr;
  FeedbackPlayer* feedback = nullptr;
  FireTriggerAds* fire = nullptr;
  std::vector<ParticleSystem*> flames;
  int flares = 0;  // plays of the feedback
};

TEST_F(FireTriggerAdsTest, StaysOffWithSixItemsAndCatchesFlameByFlameAtTheSeventh) {
  floor.Run(0.1);
  EXPECT_EQ(fire->feedbackPlayer.Get(), feedback) << "takes the feedback of its own object";
  Land(6);
  floor.Run(1);
  ASSERT_EQ(sink->GetReadyItemCount(), 6);
  EXPECT_FALSE(fire->started);
  EXPECT_EQ(Burning(), 0);
  EXPECT_EQ(flares, 0);

  Land(1);
  EXPECT_TRUE(fire->started);
  EXPECT_EQ(flares, 1);
  EXPECT_EQ(Burning(), 1) << "the first flame at once, the next one an interval later";
  floor.Run(fire->interval);
  EXPECT_EQ(Burning(), 2);
  floor.Run(fire->interval);
  EXPECT_EQ(Burning(), 3);
}

// A serving counter hands everything on to the pile customers take from: the fire counts what lies there.
TEST_F(FireTriggerAdsTest, WatchesTheServingPileOfACounterThatHandsItemsOn) {
  auto& pile = floor.world.CreateObject("CounterPile").AddComponent<ItemSource>();
  pile.maxItems = 20;
  // With a target source set, the sink passes its items on, so the six and then seven items must
  // be counted on the pile.
  sink->targetSource = pile;
  Land(6);
  floor.Run(1);
  ASSERT_EQ(pile.GetReadyCount(), 6);
  EXPECT_FALSE(fire->started);
  Land(1);
  floor.Run(0.5);
  EXPECT_TRUE(fire->started);
  EXPECT_FALSE(floor.Warned("GetReadyItemCount")) << "asked the forwarding sink";
}

TEST_F(FireTriggerAdsTest, StartsOnceAndBurnsOnWhenTheCounterEmpties) {
  Land(7);
  floor.Run(1);
  ASSERT_TRUE(fire->started);
  // Each call takes one item out and null means the sink is empty, so the loop needs no body.
  while (sink->GetItem(-1) != nullptr) {
  }
  floor.Run(1);
  EXPECT_EQ(Burning(), 3);
  // Eight is past the threshold of seven again, so only the memory of the first start keeps the
  // count at 1.
  Land(8);
  floor.Run(0.5);
  EXPECT_EQ(flares, 1) << "no second start";
}

}  // namespace
}  // namespace ps
