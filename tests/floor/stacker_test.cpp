/*
 * Drives a Stacker, the pile carried by the player or a bot, against sources, sinks, boosts and
 * missions in a FloorWorld. The helpers build the objects in batches, and most tests run one frame
 * so that the limits are computed, then call OnTriggerEnter directly instead of moving a body. An
 * entry moves the first item at once and starts a routine that repeats at the stacking pace until
 * the matching exit. The last test goes through real collisions.
 */
#include "floor/stacker.h"

#include <gtest/gtest.h>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "floor/bot_location.h"
#include "floor/selective_item_sink.h"
#include "progression/boost_manager.h"
#include "progression/mission_manager.h"
#include "support/floor_world.h"

namespace ps {
namespace {

class StackerTest : public ::testing::Test {
 protected:
  // The carrier comes back awake but not yet started. Fields a test sets before its first frame,
  // such as maxStackSizeInMinLevel, are therefore in place when the limits are computed.
  Stacker& Carrier(bool isBot) {
    floor.world.BeginBatch();
    GameObject& body = floor.world.CreateObject(isBot ? "bot" : "player");
    Stacker& s = body.AddComponent<Stacker>();
    s.isBot = isBot;
    s.stackRoot = floor.world.CreateObject("pile", &body.transform()).transform();
    GameObject& sign = floor.world.CreateObject("sign", &body.transform());
    s.maxStackSign = sign.transform();
    floor.world.EndBatch();
    return s;
  }
  // A source whose items sit there at once; its trigger is a box around it.
  ItemSource& Source(std::initializer_list<ItemType> items, bool onlyForBots = false) {
    floor.world.BeginBatch();
    GameObject& object = floor.world.CreateObject("source");
    object.AddComponent<BoxCollider>().isTrigger = true;
    ItemSource& source = object.AddComponent<ItemSource>();
    source.maxItems = 20;
    source.spawnAutomatically = false;
    source.onlyForBots = onlyForBots;
    floor.world.EndBatch();
    // Items go in after the batch, in list order, so the first type given lies at the bottom of
    // the pile, at index 0.
    for (ItemType t : items) source.AddItem(floor.MakeItem(t));
    return source;
  }
  ItemSource& Source(int count, ItemType type = ItemType::Tomato) {
    // The empty braces choose the initializer_list overload; a plain 0 would call this function
    // again.
    ItemSource& source = Source({});
    for (int i = 0; i < count; ++i) source.AddItem(floor.MakeItem(type));
    return source;
  }
  static Collider& TriggerOf(Component& c) { return *c.gameObject().GetComponent<Collider>(); }
  // Tests read the trackers by index: 0 counts collected tomatoes and 1 served ones. Other item
  // types leave both unchanged.
  MissionManager& Missions() {
    floor.world.BeginBatch();
    auto& m = floor.world.CreateObject("missions").AddComponent<MissionManager>();
    floor.world.EndBatch();
    for (MissionType type : {MissionType::Collect, MissionType::Serve}) {
      MissionTracker t;
      t.missionItem.missionType = type;
      t.missionItem.itemType = ItemType::Tomato;
      m.missionTrackers.push_back(t);
    }
    return m;
  }
  bool SignShown(Stacker& s) { return s.maxStackSign->gameObject().activeSelf(); }

  FloorWorld floor;
};

TEST_F(StackerTest, ThePlayerTakesAnItemEveryHalfSecondUpToFourAndThenShowsTheSign) {
  Stacker& player = Carrier(false);
  ItemSource& source = Source(10);
  floor.world.Frame(FloorWorld::kFrame);  // started: limits computed, sign hidden
  EXPECT_EQ(player.StackLimit(), 4);
  EXPECT_FALSE(SignShown(player));
  player.OnTriggerEnter(TriggerOf(source));
  EXPECT_EQ(player.GetAllItemCount(), 1);  // the first at once
  // The checks come 0.25, 0.75, 1.25, 1.75, 2.25 and 2.75 s after entry, midway between pick-ups
  // at 0.5, 1.0 and 1.5 s, so a frame of rounding does not change the counts.
  const int expected[] = {1, 2, 3, 4, 4, 4};
  for (int count : expected) {
    floor.Run(0.25);
    EXPECT_EQ(player.GetAllItemCount(), count);
    floor.Run(0.25);
  }
  // The fourth came at 1.5 s; the sign follows half a second later.
  EXPECT_TRUE(SignShown(player));
  // Ten items less the four carried leave six, and the sign stands at local height 4.
  EXPECT_EQ(source.GetReadyCount(), 6);
  EXPECT_NEAR(player.maxStackSign->localPosition().y, 4, 1e-4);
}

TEST_F(StackerTest, UpgradesSizeAndSpeedUpThePlayersPile) {
  Stacker& player = Carrier(false);
  // Size is at 5 of 10 levels and speed at 1 of 2, both halfway. Size grows evenly: halfway from 4
  // to 35 is 19.5, cut to 19. The pause follows a sine instead, so half the levels already bring
  // it from 0.5 s down to about 0.217 s.
  player.upgradeLevels = [] { return StackerUpgradeLevels{5, 10, 1, 2}; };
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_EQ(player.maxStackSize, 19);
  EXPECT_NEAR(player.stackingSpeed, 0.5f - 0.4f * std::sin(kPi / 4), 1e-5);
  player.upgradeLevels = [] { return StackerUpgradeLevels{10, 10, 2, 2}; };
  // The event makes the carrier read its levels again after start. Full levels give a pile of 35
  // and a pause of 0.5 - 0.4 = 0.1 s.
  Hub::emit(HubEvent::PlayerUpgraded);
  EXPECT_EQ(player.maxStackSize, 35);
  EXPECT_NEAR(player.stackingSpeed, 0.1f, 1e-6);
}

TEST_F(StackerTest, StackingBoostsRaiseTheLimitAndThePaceOfThePlayerAlone) {
  Stacker& player = Carrier(false);
  Stacker& bot = Carrier(true);
  // The player's limit is worked out from its minimum-level size, while the bot's maxStackSize is
  // used as it stands. Both are 5 here, so a difference later comes from the boost.
  player.maxStackSizeInMinLevel = 5;
  bot.maxStackSize = 5;
  floor.world.BeginBatch();
  auto& boosts = floor.world.CreateObject("boosts").AddComponent<BoostManager>();
  boosts.boostData = {{BoostType::PlayerStackSize, 1.5f, 300}, {BoostType::PlayerStackingSpeed, 2, 300}};
  floor.world.EndBatch();
  floor.world.Frame(FloorWorld::kFrame);
  boosts.ActivateBoost(BoostType::PlayerStackSize);
  boosts.ActivateBoost(BoostType::PlayerStackingSpeed);
  EXPECT_EQ(player.StackLimit(), 7);  // the whole part of 7.5
  EXPECT_FLOAT_EQ(player.stackingSpeedBoost, 2);
  EXPECT_EQ(bot.StackLimit(), 5);
  // Ending the boost brings back the plain 5: the boost is applied when the limit is asked for or
  // taken off again, not left in the base size.
  boosts.EndBoost(BoostType::PlayerStackSize);
  EXPECT_EQ(player.StackLimit(), 5);
}

TEST_F(StackerTest, ThePlayersStackingSoundRisesWithThePileAndTheBoostEffectRunsWhileBoosted) {
  floor.world.BeginBatch();
  GameObject& sounds = floor.world.CreateObject("sounds");
  auto& stackingSound = sounds.AddComponent<FeedbackPlayer>();
  stackingSound.entries.push_back(FeedbackEntry{.action = SoundFeedback{.minPitch = 1, .maxPitch = 1}});
  auto& effect = floor.world.CreateObject("sparkles").AddComponent<ParticleSystem>();
  effect.settings.playOnAwake = false;
  floor.world.EndBatch();
  Stacker& player = Carrier(false);
  // The sound test piles up 16 items, so the limit is raised above that.
  player.maxStackSizeInMinLevel = 20;
  player.stackingFeedBack = stackingSound;
  player.boostEffect = effect;
  floor.world.BeginBatch();
  auto& boosts = floor.world.CreateObject("boosts").AddComponent<BoostManager>();
  boosts.boostData = {{BoostType::PlayerStackingSpeed, 1.5f, 300}};
  floor.world.EndBatch();
  floor.world.Frame(FloorWorld::kFrame);
  const auto pitch = [&] { return stackingSound.First<SoundFeedback>()->minPitch; };
  for (int i = 0; i < 4; ++i) player.AddItemToStack(floor.MakeItem(ItemType::Milk));
  // Four items give 1 + 0.8 = 1.8.
  EXPECT_FLOAT_EQ(pitch(), 1 + 2 * 4 / 10.0f);  // from 1 to 3 over ten items
  for (int i = 0; i < 12; ++i) player.AddItemToStack(floor.MakeItem(ItemType::Milk));
  // Sixteen items would give 4.2 by the same rule; the pitch stops at 3, its value for ten.
  EXPECT_FLOAT_EQ(pitch(), 3);
  EXPECT_FALSE(effect.isPlaying());
  boosts.ActivateBoost(BoostType::PlayerStackingSpeed);
  EXPECT_TRUE(effect.isPlaying());
  boosts.EndBoost(BoostType::PlayerStackingSpeed);
  // The effect starts in the call that activates the boost, but it gets 3 s to run out after the
  // end.
  floor.Run(3);
  EXPECT_FALSE(effect.isPlaying());
}

TEST_F(StackerTest, ABotWithoutAMaximumIsNeverFull) {
  Stacker& bot = Carrier(true);
  // For a bot zero means no limit, not a pile without room.
  bot.maxStackSize = 0;
  floor.world.Frame(FloorWorld::kFrame);
  for (int i = 0; i < 50; ++i) bot.AddItemToStack(floor.MakeItem(ItemType::CleanPlates));
  EXPECT_FALSE(bot.IsFull());
  EXPECT_EQ(bot.GetAllItemCount(), 50);
}

TEST_F(StackerTest, ASinkTakesTheAcceptedItemsTopFirstAndLeavesTheRefusedOnes) {
  MissionManager& missions = Missions();
  Stacker& player = Carrier(false);
  player.maxStackSizeInMinLevel = 10;
  floor.world.Frame(FloorWorld::kFrame);
  Item& bottom = floor.MakeItem(ItemType::Tomato);
  Item& cheese = floor.MakeItem(ItemType::Cheese);
  Item& top = floor.MakeItem(ItemType::Tomato);
  // The refused cheese lies between the two tomatoes, so the carrier has to reach past it to
  // deliver the bottom one.
  for (Item* i : {&bottom, &cheese, &top}) player.AddItemToStack(*i);
  floor.Run(0.6);  // landed
  floor.world.BeginBatch();
  GameObject& counter = floor.world.CreateObject("counter");
  counter.AddComponent<BoxCollider>().isTrigger = true;
  auto& sink = counter.AddComponent<ItemSink>();
  sink.itemType = ItemType::Tomato;
  sink.itemStackTransformType = ItemStackTransformType::None;
  floor.world.EndBatch();
  // The first drop happens within the entry call, and it takes the uppermost tomato.
  player.OnTriggerEnter(TriggerOf(sink));
  ASSERT_EQ(sink.GetReadyItemCount(), 1);
  EXPECT_EQ(sink.PeekItem(0), &top);
  // A drop comes every 0.5 / 1.5 = 0.33 s, faster than a pick-up. The checks at 0.3 s and 0.4 s
  // bracket the second one.
  floor.Run(0.3);
  EXPECT_EQ(sink.GetReadyItemCount(), 1);  // 0.5 / 1.5 s between drops
  floor.Run(0.1);
  // Index -1 asks for the last item in the sink, which is the newest arrival; index 0 still holds
  // the first.
  EXPECT_EQ(sink.PeekItem(-1), &bottom);
  floor.Run(1);
  EXPECT_EQ(sink.GetReadyItemCount(), 2);
  ASSERT_EQ(player.GetItemCount(), 1);
  EXPECT_EQ(player.GetITemStack().PeekItemFromStack(0), &cheese);
  EXPECT_EQ(missions.missionTrackers[0].currentValue, 2);  // collected tomatoes
  EXPECT_EQ(missions.missionTrackers[1].currentValue, 2);  // served tomatoes
}

TEST_F(StackerTest, AWhiteListLooksOnlyAtTheSourcesBottomItem) {
  Stacker& bot = Carrier(true);
  bot.itemTypeWhiteListForAutoStacking = {ItemType::CleanPlates};
  // The dirty plates lie at the bottom, so the clean ones above them do not count, although the
  // bot would accept them.
  ItemSource& source = Source({ItemType::DirtyPlates, ItemType::CleanPlates});
  floor.world.Frame(FloorWorld::kFrame);
  bot.OnTriggerEnter(TriggerOf(source));
  floor.Run(1);
  EXPECT_EQ(bot.GetAllItemCount(), 0);
  // Taking the bottom item by hand is enough. The routine from the earlier entry is still trying,
  // so the bot needs no second entry.
  ASSERT_NE(source.PickUpItem(true, 0), nullptr);  // the dirty plates are gone: the clean ones qualify
  floor.Run(0.2);
  EXPECT_EQ(bot.GetAllItemCount(), 1);
}

TEST_F(StackerTest, ASourceForBotsOnlyIsIgnoredByThePlayer) {
  MissionManager& missions = Missions();
  struct Case {
    bool isBot;
    int picked;
  };
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    Stacker& carrier = Carrier(c.isBot);
    ItemSource& source = Source({ItemType::Tomato}, true);
    floor.world.Frame(FloorWorld::kFrame);
    carrier.OnTriggerEnter(TriggerOf(source));
    floor.Run(0.2);
    EXPECT_EQ(carrier.GetAllItemCount(), c.picked) << (c.isBot ? "bot" : "player");
    // A refused source is not entered in sourceHandling, so the expected pick-up count serves for
    // the number of handled sources too.
    EXPECT_EQ(carrier.sourceHandling.size(), static_cast<size_t>(c.picked));
  }
  EXPECT_EQ(missions.missionTrackers[0].currentValue, 0);  // bots report nothing
}

TEST_F(StackerTest, PickingFromASeatsPileFreesTheSeat) {
  Stacker& bot = Carrier(true);
  ItemSource& table = Source({ItemType::Tomato, ItemType::DirtyPlates});
  auto& seat = table.gameObject().AddComponent<BotLocation>();
  seat.Reserve();
  floor.world.Frame(FloorWorld::kFrame);
  // The seat is freed in the same call that lifts the item, before a frame runs.
  bot.OnTriggerEnter(TriggerOf(table));
  EXPECT_FALSE(seat.IsReserved());
  EXPECT_EQ(bot.GetAllItemCount(), 1);
}

TEST_F(StackerTest, DisabledControlsStopPickingUpUntilThePlayerComesBack) {
  Stacker& player = Carrier(false);
  ItemSource& source = Source(10);
  floor.world.Frame(FloorWorld::kFrame);
  player.OnTriggerEnter(TriggerOf(source));
  // One item at entry and one at 0.5 s make two.
  floor.Run(0.6);
  EXPECT_EQ(player.GetAllItemCount(), 2);
  Hub::emit(HubEvent::DisableControls);
  floor.Run(1);
  EXPECT_EQ(player.GetAllItemCount(), 2);
  // Disabling the controls ends the running routine but does not make the carrier manual-only, so
  // a new entry works again and picks up at once.
  EXPECT_FALSE(player.manualOnly);
  player.OnTriggerExit(TriggerOf(source));
  player.OnTriggerEnter(TriggerOf(source));
  EXPECT_EQ(player.GetAllItemCount(), 3);
}

TEST_F(StackerTest, ManualOnlyCarriersIgnoreTriggersAndTwoEntriesNeedTwoExits) {
  Stacker& bot = Carrier(true);
  ItemSource& source = Source(10);
  floor.world.Frame(FloorWorld::kFrame);
  bot.SetManualOnly(true);
  // Entering while manual-only starts no routine, and leaving that mode does not make up for it:
  // the bot has to enter again.
  bot.OnTriggerEnter(TriggerOf(source));
  EXPECT_EQ(bot.GetAllItemCount(), 0);
  bot.SetManualOnly(false);
  bot.OnTriggerEnter(TriggerOf(source));
  bot.OnTriggerEnter(TriggerOf(source));
  // Both entries pick up at once and start a routine of their own, hence two items without a
  // frame.
  EXPECT_EQ(bot.GetAllItemCount(), 2);
  bot.OnTriggerExit(TriggerOf(source));
  // One exit ends one routine. The other brings a single item at the half second; with both
  // running there would be four.
  floor.Run(0.55);
  EXPECT_EQ(bot.GetAllItemCount(), 3);  // one routine still runs
  bot.OnTriggerExit(TriggerOf(source));
  floor.Run(1);
  EXPECT_EQ(bot.GetAllItemCount(), 3);
}

TEST_F(StackerTest, WalkingIntoASourcesTriggerStartsPickingUpAndWalkingOutStopsIt) {
  floor.world.BeginBatch();
  GameObject& body = floor.world.CreateObject("player");
  auto& capsule = body.AddComponent<CharacterController>();
  capsule.height = 1.9f;
  capsule.radius = 0.4f;
  // The body starts well outside the box, which reaches from x = -1 to 1, so that the entry comes
  // from moving.
  body.transform().SetPosition({-6, 1, 0});
  Stacker& player = body.AddComponent<Stacker>();
  player.isBot = false;
  floor.world.EndBatch();
  ItemSource& source = Source(10);
  TriggerOf(source).gameObject().transform().SetPosition({0, 1, 0});
  static_cast<BoxCollider&>(TriggerOf(source)).size = {2, 2, 2};
  floor.Run(1.6);  // the source's trigger is off for its first 1.5 s
  // Moves by dx once a frame, with physics run in between, so the trigger sees the body on its way
  // instead of a jump across the box.
  const auto walk = [&](float dx, double seconds) {
    const double end = floor.Now() + seconds;
    while (floor.Now() < end) {
      capsule.Move({dx, 0, 0});
      floor.world.Frame(FloorWorld::kFrame);
    }
  };
  walk(0.1f, 1);  // 5 units: into the box
  ASSERT_EQ(player.sourceHandling.size(), 1u);
  const int whileInside = player.GetAllItemCount();
  EXPECT_GE(whileInside, 1);
  // The capsule's radius of 0.4 keeps it touching from about x = -1.4 to 1.4. That is 28 steps or
  // 0.56 s, enough for the item at entry and one more half a second later.
  walk(0.1f, 1.2);  // through it and out the far side
  EXPECT_TRUE(player.sourceHandling.empty());
  const int afterLeaving = player.GetAllItemCount();
  floor.Run(1.5);
  // The source still holds items, so an unchanged count shows that the exit ended the routine.
  EXPECT_EQ(player.GetAllItemCount(), afterLeaving);
  EXPECT_GT(afterLeaving, whileInside);
}

}  // namespace
}  // namespace ps
