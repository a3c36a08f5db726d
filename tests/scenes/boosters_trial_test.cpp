// The boosters in a small restaurant from the scene kit: a money box that shows up in front of the player, who
// walks onto it and collects it with one finger; a box's lifetime and its menu; which boxes are free; the
// advert offer; the money rain paying the whole amount; the speed-boost box and machine.
#include "boosters_trial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>

#include "../ads/scripted_ads_backend.h"
#include "ads/sdk_bridge.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/world_text.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/player_free_base.h"
#include "floor/player_reactions.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "progression/boost_manager.h"
#include "progression/boost_spawn_manager.h"
#include "progression/idle_earnings_ui.h"
#include "progression/money_box_manager.h"
#include "progression/money_rain.h"
#include "progression/speed_boost_machine.h"
#include "progression/speed_boost_manager.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/ads_button.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"

namespace ps::test {
namespace {

// The wall clock counts in steps of 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10'000'000;
// 739,000 whole days and twelve hours. The LL makes the product 64 bits wide: the days alone come
// to about 6.4e10 seconds, more than a 32-bit int holds.
constexpr int64_t kNoon = (739'000LL * 86'400 + 12 * 3600) * kTicksPerSecond;
// The default for both boosters in Open: a level gate of 1000 keeps the spawner quiet in tests
// that start their boxes by hand.
constexpr BoostSpawnManager::BoosterSettings kNever{.firstLevelToSpawn = 1000};

// Runs one booster's lifetime on its manager and notes when it has ended.
class LifetimeProbe : public Component {
 public:
  // Set only after the awaited routine has returned, so a test can tell the end of the lifetime
  // from the moment the box itself is gone.
  bool done = false;
  // Game time in seconds; it means something only once done is true.
  double endedAt = 0;
  Routine Run(IBoostManager* manager, Ref<Transform> at) {
    co_await manager->HandleSpawnLifetime(at);
    done = true;
    endedAt = world().time().time;
  }
};

// One test's scene with scripted adverts, a data folder of its own and a finger that plays it. A
// test calls Open before it uses Boxes, SpeedBoxes, Point or the pilot, since those are filled
// only there; WithoutTickets goes before Open.
class BoostersTrialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RXPBridge::Install(&ads);
    Log::SetObserver([this](LogLevel, std::string_view m) { logged.emplace_back(m); });
  }
  void TearDown() override {
    // The world goes first, while the log observer and the advert backend are still there for its
    // objects to call. The observer captures this test, so it has to be taken off before the test
    // object dies.
    world.reset();
    Log::SetObserver({});
    RXPBridge::Uninstall(&ads);
    boostersTrialKind = MoneyBoxType::CashBurst;
  }
  // A player who has spent the free advert tickets, so that an advert is really watched.
  void WithoutTickets() {
    // The temporary stream closes at the end of the statement, so the file is complete before Open
    // hands this folder to the scene.
    std::ofstream(data.path() + "/dataInt1.dat") << R"({"keys":[8,9,101,108],"values":[0,0,0,0]})";
  }
  // Builds the scene afresh and plays its first three seconds. The settings and beforeStart are
  // applied after the build, which makes the objects they touch, and before the pilot plays its
  // frames. A second call in the same test acts as a restart: the world and the pilot are new,
  // while the data folder and the clock carry on.
  void Open(BoostSpawnManager::BoosterSettings money = kNever, BoostSpawnManager::BoosterSettings speed = kNever,
            const std::function<void()>& beforeStart = {}) {
    // Drops the pointers into the old world before that world is destroyed; the builder sets them
    // again.
    boostersTrial = {};
    world.reset();
    world = OpenHeadlessScene({.seed = 7, .clock = WallClock::Fixed(ticks), .dataDir = data.path()},
                              kBoostersTrialScene, BuildBoostersTrial);
    boostersTrial.spawner->moneyRainSettings = money;
    boostersTrial.spawner->speedBoostSettings = speed;
    if (beforeStart) beforeStart();
    pilot = std::make_unique<FingerPilot>(*world);
    // The screen is looked for first, so taps are spent only while a level-up is up. Without this
    // a level gained during a wait would leave its screen in the way of the test.
    pilot->screens = [this] { return LevelUpShows() && TapThroughLevelUp(*pilot); };
    // The wall clock keeps pace with the game, so that real-time timers count what the test plays.
    pilot->afterFrame = [this] {
      *ticks += static_cast<int64_t>(static_cast<double>(world->time().realDelta) * kTicksPerSecond);
    };
    // Keeps the last value announced, so a test can check at a given moment whether pads may be
    // entered.
    if (FocusHandler* focus = FocusHandler::Instance())
      focus->OnEnterChanged.Add(nullptr, [this](bool enterAble) { padsEnterable = enterAble; });
    pilot->Wait(3);  // the loading cover lifts
  }
  Transform& Player() { return world->FindObjectOfType<PlayerFreeBase>()->transform(); }
  int64_t Money() { return DataHandler::Instance()->GetLong(DataType::Money); }
  MoneyBoxManager& Boxes() { return *boostersTrial.moneyBoxes; }
  SpeedBoostManager& SpeedBoxes() { return *boostersTrial.speedBoxes; }
  Transform& Point(int i) { return *boostersTrial.spawner->spawnLocations[static_cast<size_t>(i)].location; }
  UiElement& Hud() { return *Ui::Instance()->rootElement(); }
  UiElement& El(const char* menu, const char* name) { return *Hud().Q(menu)->Q(name); }
  // Plays one box at a chosen point through its manager directly, past the spawner's timers and
  // its choice of point. The probe belongs to the world, so the reference holds until the next
  // Open.
  LifetimeProbe& Lifetime(IBoostManager& manager, int point) {
    auto& probe = world->CreateObject("Probe").AddComponent<LifetimeProbe>();
    probe.StartRoutine(probe.Run(&manager, Point(point)));
    return probe;
  }
  // The first box of type T that is not marked for destruction, or null if there is none. A box
  // whose time is up still counts until it is really destroyed, which the lifetime test relies on.
  template <class T = BoostBox>
  T* ActiveBox() {
    for (T* box : world->FindObjectsOfType<T>())
      if (!box->gameObject().IsDestroyPending()) return box;
    return nullptr;
  }
  // Every piece of money in the booster's pool that is out on the floor.
  std::vector<ps::Money*> PiecesOut() {
    std::vector<ps::Money*> out;
    // The pool also lists copies that lie idle, and an entry may be null; both are skipped.
    for (const Ref<GameObject>& copy : world->Find("BoosterMoney")->GetComponent<ObjectPooler>()->pooledObjects())
      if (copy && copy->activeSelf()) out.push_back(copy->GetComponent<ps::Money>());
    return out;
  }
  static int64_t Sum(const std::vector<ps::Money*>& pieces) {
    // The type of the start value is the type of the running sum: a plain 0 would add up in int
    // and could overflow.
    return std::accumulate(pieces.begin(), pieces.end(), int64_t{0},
                           [](int64_t s, const ps::Money* m) { return s + m->value; });
  }
  // Walks over each piece of money until none is left.
  void CollectAllMoney(double seconds) {
    // The limit is in game time. Running out of it is not reported here, so the caller compares
    // the money afterwards.
    const double end = world->time().time + seconds;
    while (world->time().time < end) {
      // Searched anew on every round, because collected pieces drop out and the player has moved,
      // which changes which piece is nearest.
      ps::Money* nearest = nullptr;
      float best = 1e9f;
      for (ps::Money* piece : world->FindObjectsOfType<ps::Money>()) {
        if (!piece->gameObject().activeInHierarchy()) continue;
        const float d = glm::distance(piece->transform().position(), Player().position());
        if (d < best) best = d, nearest = piece;
      }
      if (!nearest) return;
      // A piece that can't be picked up yet is waited for rather than walked to; the next round
      // may then choose another one.
      if (!nearest->collectable) {
        pilot->Wait(0.2);
        continue;
      }
      pilot->WalkTo(Player(), nearest->transform().position(), 0.2f, 6);
      pilot->Wait(0.1);
    }
  }

  ScriptedAdsBackend ads;
  // Shared with the world's clock, which is how time passes for it: a frame of 0.02 s adds 200,000
  // ticks. It isn't reset by Open, so a restarted scene goes on from the same moment.
  std::shared_ptr<int64_t> ticks = std::make_shared<int64_t>(kNoon);
  // Lasts for the whole test, so what one world saves is there for the next one.
  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
  std::vector<std::string> logged;
  bool padsEnterable = true;
};

TEST_F(BoostersTrialTest, ABoxShowsUpInFrontOfThePlayerWhoOpensItAndCollectsItsMoney) {
  // With a first interval of 2 s and no variation, the eight seconds of standing still are ample
  // for a request to fall due. The missing box is then down to where he stands, not to the timer.
  Open({.firstInterval = 2, .nextInterval = 80, .timeVariation = 0, .firstLevelToSpawn = 0});
  // The two front points are 4.1 away: neither is near enough, so nothing shows up while he stands still.
  pilot->Wait(8);
  EXPECT_EQ(ActiveBox(), nullptr) << "no box behind the player's back";

  // He comes within reach of the left point and stops: still no box, he is not walking towards it.
  const Vec3 point = Point(0).position();
  ASSERT_TRUE(pilot->WalkTo(Player(), point + Vec3{2.7f, 0, -0.3f}, 0.2f));
  pilot->Wait(1.5);
  EXPECT_EQ(ActiveBox(), nullptr);
  // Then on towards it, stopping short of it: the box shows up in front of him.
  ASSERT_TRUE(pilot->WalkTo(Player(), point + Vec3{1.6f, 0, -0.2f}, 0.2f));
  // Asserted rather than expected, as the next line dereferences the box.
  ASSERT_TRUE(pilot->RunUntil([&] { return ActiveBox<MoneyBox>() != nullptr; }, 1)) << "a box shows up";
  MoneyBox& box = *ActiveBox<MoneyBox>();
  // The box is placed at most 1 from the point; the extra 0.001 allows for rounding.
  EXPECT_LE(glm::distance(box.transform().position(), point), 1.001f) << "on the disc round the point he approached";
  EXPECT_GE(glm::distance(box.transform().position(), Player().position()), 0.3f);
  EXPECT_TRUE(boostersTrial.spawner->spawnLocations[0].inUse);
  EXPECT_GT(box.moneyAmount, 0);

  // Onto the box: its menu offers the first box ever for free.
  ASSERT_TRUE(pilot->WalkTo(Player(), box.transform().position(), 0.25f));
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("MoneyBoxMenu")); }, 4)) << "the menu opens";
  // A free box shows the plain collect button alone: there is no advert to watch and nothing to
  // give up.
  EXPECT_TRUE(ShowsOnScreen(&El("MoneyBoxMenu", "CollectButtonRoot")));
  EXPECT_FALSE(ShowsOnScreen(&El("MoneyBoxMenu", "CollectButtonAdsRoot")));
  EXPECT_FALSE(ShowsOnScreen(&El("MoneyBoxMenu", "LoseButtonRoot")));
  // Copied now, since the box is destroyed once it has been collected.
  const int64_t amount = box.moneyAmount;
  EXPECT_EQ(dynamic_cast<Label&>(El("MoneyBoxMenu", "AmountLabel")).text(), ResourceUI::MoneyToString(amount));
  EXPECT_FALSE(ControlsUI::Instance()->isControllable()) << "the menu holds the player";

  const int64_t before = Money();
  pilot->Tap(El("MoneyBoxMenu", "CollectButton"));
  pilot->Wait(0.2);
  EXPECT_FALSE(ShowsOnScreen(Hud().Q("MoneyBoxMenu")));
  ASSERT_TRUE(pilot->RunUntil([&] { return ControlsUI::Instance()->isControllable(); }, 2));
  pilot->Wait(1.5);  // the burst lands
  // The amount is checked twice: first as pieces lying on the floor, then as growth of the
  // player's money. A loss thus shows up on the side where it happens.
  EXPECT_EQ(Sum(PiecesOut()), amount) << "the burst throws the whole amount";
  EXPECT_LE(PiecesOut().size(), 200u);
  CollectAllMoney(40);
  EXPECT_EQ(Money() - before, amount) << "every piece collected pays the box's amount";
  EXPECT_EQ(Boxes().boxesOpened, 1);
  pilot->Wait(2);
  EXPECT_EQ(ActiveBox(), nullptr) << "the box went";
  EXPECT_FALSE(boostersTrial.spawner->spawnLocations[0].inUse) << "its point is free again";
}

TEST_F(BoostersTrialTest, NoBoxAppearsUnderThePlayersFeetOnlyOnceHeHasSteppedBack) {
  // Six seconds, three of them played by Open, leave time to get near the point before the first
  // request.
  Open({.firstInterval = 6, .timeVariation = 0, .firstLevelToSpawn = 0});
  const Vec3 point = Point(0).position();
  ASSERT_TRUE(pilot->WalkTo(Player(), point + Vec3{1.6f, 0, 0}, 0.15f)) << "near the point before any request";
  // A reference, so that each look at inUse reads the spawner's present state.
  const auto& location = boostersTrial.spawner->spawnLocations[0];
  ASSERT_TRUE(pilot->RunUntil([&] { return location.inUse; }, 10)) << "a request reserves the point he is near";
  ASSERT_TRUE(pilot->WalkTo(Player(), point + Vec3{0.4f, 0, 0}, 0.15f)) << "then straight at it";
  pilot->Wait(4);
  EXPECT_EQ(ActiveBox(), nullptr) << "held back while he stands on the spot";
  EXPECT_TRUE(location.inUse) << "the point stays reserved meanwhile";
  // The box was put off, not cancelled: its point is still reserved, so stepping back to 2 brings
  // it within a second, without another interval.
  ASSERT_TRUE(pilot->WalkTo(Player(), point + Vec3{2, 0, 0}, 0.2f));
  ASSERT_TRUE(pilot->RunUntil([&] { return ActiveBox<MoneyBox>() != nullptr; }, 1)) << "he stepped back";
  EXPECT_GE(glm::distance(Player().position(), point), boostersTrial.spawner->tooCloseDistance);
}

TEST_F(BoostersTrialTest, ABoxNobodyOpensCountsDownForTwentySecondsAndGoes) {
  Open();
  LifetimeProbe& life = Lifetime(Boxes(), 1);
  pilot->Wait(0.1);
  BoostBox* box = ActiveBox();
  ASSERT_NE(box, nullptr);
  // With 0.1 of its 20 seconds gone the countdown reads 0.995; after the next wait, at 10.1, it
  // reads 0.495, and at 20.2 it has stopped at 0. The tolerance of 0.02 is 0.4 seconds.
  EXPECT_NEAR(box->Countdown(), 1, 0.02);
  pilot->Wait(10);
  EXPECT_NEAR(box->Countdown(), 0.5f, 0.02) << "half its time left";
  pilot->Wait(10.1);
  EXPECT_TRUE(box->IsDisappearing()) << "time up: the box goes";
  EXPECT_FLOAT_EQ(box->Countdown(), 0);
  EXPECT_FALSE(box->enterZone->gameObject().activeSelf()) << "its pad is off";
  // The box stays in the world for kDestroyDelay after its time is up, with its pad already off,
  // so he can't open it while it goes.
  ASSERT_TRUE(pilot->RunUntil([&] { return ActiveBox() == nullptr; }, BoostBox::kDestroyDelay + 0.1));
  EXPECT_FALSE(life.done) << "the lifetime ends at its next look";
  // The lifetime checks on its box about once a second, so it may end up to a second after the box
  // is destroyed.
  ASSERT_TRUE(pilot->RunUntil([&] { return life.done; }, 1.1));
  EXPECT_EQ(world->FindObjectsOfType<BoostBox>(true).size(), 0u);
  EXPECT_EQ(Boxes().boxesOpened, 0);
}

TEST_F(BoostersTrialTest, AnOpenedBoxWaitingForTheFocusStaysUntilItsMenuHasClosed) {
  Open();
  LifetimeProbe& life = Lifetime(Boxes(), 1);
  pilot->Wait(0.1);
  BoostBox& box = *ActiveBox();
  // Another menu holds the focus when the player steps onto the box.
  int other = -1;
  FocusHandler::Instance()->RequestFocus(FocusHandler::HoldFocusUntilReleased([] {}, other), 0, false, false, true);
  pilot->Wait(0.1);
  // Called directly in place of a walk onto the pad. The request for the menu now queues behind
  // the other holder.
  box.OnEnter();
  pilot->Wait(25);
  EXPECT_FALSE(ShowsOnScreen(Hud().Q("MoneyBoxMenu"))) << "the menu waits for its turn";
  ASSERT_EQ(ActiveBox(), &box) << "and its box waits with it, past its twenty seconds";

  FocusHandler::ReleaseFocus(other);
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("MoneyBoxMenu")); }, 2));
  EXPECT_EQ(ActiveBox(), &box);
  // Either offer will do here: the test is about the waiting, not about whether this box is free.
  ASSERT_TRUE(ShowsOnScreen(&El("MoneyBoxMenu", "LoseButtonRoot")) ||
              ShowsOnScreen(&El("MoneyBoxMenu", "CollectButtonRoot")));
  // Given up (or, for a free box, collected): the box goes and the lifetime ends after it.
  const int64_t before = Money();
  // Closed through the manager rather than by a button, so the same step works for a free and a
  // paid box.
  Boxes().ExitMenu();
  pilot->Wait(0.1);
  EXPECT_EQ(Money(), before) << "closing the menu pays nothing";
  ASSERT_TRUE(pilot->RunUntil([&] { return life.done; }, 4));
  EXPECT_EQ(ActiveBox(), nullptr);
  EXPECT_TRUE(ControlsUI::Instance()->isControllable());
}

TEST_F(BoostersTrialTest, TheListedBoxesAreFreeAndAfterThemNeverTwoFreeBoxesInARow) {
  Open();
  MoneyBoxManager& boxes = Boxes();
  // Judges and counts a box the way the rule needs it. IsFreeBox looks at how many were opened
  // before and at whether the last one was free, so the count goes up only after the judgement,
  // and the result is kept for the next call.
  auto open = [&boxes] {
    boxes.freeBox = boxes.IsFreeBox();
    ++boxes.boxesOpened;
    return boxes.freeBox;
  };
  // The entries are numbers of boxes already opened: 0 stands for the first box and 2 for the
  // third.
  boxes.freeBoxesWhenOpenedIn = {0, 2};
  EXPECT_TRUE(open()) << "the first box ever";
  EXPECT_FALSE(open()) << "the second";
  EXPECT_TRUE(open()) << "the third";
  int free = 0;
  // The third box, just opened, was free, so the first one in the loop has to be paid.
  bool last = true;
  for (int i = 0; i < 500; ++i) {
    const bool now = open();
    EXPECT_FALSE(now && last) << "box " << boxes.boxesOpened << " follows a free box";
    free += now ? 1 : 0;
    last = now;
  }
  // With a chance of one fifth after a paid box and none after a free one, about one box in six is
  // free: some 83 of 500. The bounds leave wide room for chance on both sides.
  EXPECT_GT(free, 40) << "a fifth of the boxes after a paid one are free";
  EXPECT_LT(free, 130);

  boxes.freeBoxesWhenOpenedIn.clear();
  boxes.boxesOpened = 0;
  // Marking the last box as free makes the outcome certain: with the list empty, only the rule
  // against two in a row decides.
  boxes.freeBox = true;
  EXPECT_FALSE(boxes.IsFreeBox()) << "an empty list: the chance rule from the first box";
  // This switch wins over that rule: the last box still counts as free, and the next one is free
  // all the same.
  boxes.alwaysFreeBoxes = true;
  EXPECT_TRUE(boxes.IsFreeBox());
}

TEST_F(BoostersTrialTest, APaidBoxIsCollectedForAnAdvertAndARefusedAdvertLeavesTheOffer) {
  WithoutTickets();
  Open();
  // Set before the lifetime starts, so that the box is already judged by this count.
  Boxes().boxesOpened = 1;  // the second box is not free
  Lifetime(Boxes(), 1);
  pilot->Wait(0.1);
  MoneyBox& box = *ActiveBox<MoneyBox>();
  const int64_t amount = box.moneyAmount;  // the box goes once it is paid
  box.OnEnter();
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("MoneyBoxMenu")); }, 2));
  EXPECT_FALSE(ShowsOnScreen(&El("MoneyBoxMenu", "CollectButtonRoot")));
  EXPECT_TRUE(ShowsOnScreen(&El("MoneyBoxMenu", "CollectButtonAdsRoot")));
  EXPECT_TRUE(ShowsOnScreen(&El("MoneyBoxMenu", "LoseButtonRoot")));

  // The tap only starts the advert; the backend holds it pending until the test closes it, with
  // true for watched to the end and false for skipped.
  pilot->Tap(*El("MoneyBoxMenu", "CollectButtonAdsRoot").Q<AdsButton>());
  pilot->Frames(3);
  ASSERT_TRUE(ads.pendingRewarded) << "an advert is shown";
  EXPECT_EQ(ads.placements.back(), "booster-CashBurst");
  ads.CloseRewarded(false);
  pilot->Wait(0.5);
  EXPECT_TRUE(ShowsOnScreen(Hud().Q("MoneyBoxMenu"))) << "a skipped advert leaves the offer open";
  EXPECT_TRUE(PiecesOut().empty());

  // The same button is tapped again on the same open menu, which shows that a skipped advert
  // doesn't use up the offer.
  pilot->Tap(*El("MoneyBoxMenu", "CollectButtonAdsRoot").Q<AdsButton>());
  pilot->Frames(3);
  ASSERT_TRUE(ads.pendingRewarded);
  ads.CloseRewarded(true);
  pilot->Wait(1.5);
  EXPECT_FALSE(ShowsOnScreen(Hud().Q("MoneyBoxMenu")));
  EXPECT_EQ(Sum(PiecesOut()), amount) << "the advert pays the box";
  EXPECT_EQ(Boxes().boxesOpened, 2);
}

TEST_F(BoostersTrialTest, TheBoxHoldsAnHourOfOfflineIncomeAndItsBurstScalesItsPieces) {
  struct Case {
    int64_t amount, most;
    int pieces;
  };
  // An empty box bursts into 60 pieces and one at or above the top amount into 200. The growth
  // between is not a straight line: 100 of 1000 gives 81, where a line would give 74. A top amount
  // of 0 gives the full 200.
  for (const Case& c :
       {Case{1000, 1000, 200}, Case{5000, 1000, 200}, Case{100, 1000, 81}, Case{0, 1000, 60}, Case{50, 0, 200}}) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(MoneyBoxManager::CashBurstPieces(c.amount, c.most), c.pieces);
  }
  Open();
  const double perMinute = IdleEarningsUI::Instance()->GetIdleIncomePerMinute();
  // The hour is worked out before the fraction is cut off: 2.51 a minute makes 150.6, so 150, and
  // the box holds 250. The fixed 100 means that a player without income still finds something in
  // it.
  EXPECT_EQ(Boxes().BoxAmount(), static_cast<int64_t>(perMinute * 60) + 100);
}

TEST_F(BoostersTrialTest, AMoneyRainCountsDownWhileThePlayerWalksThenPaysTheWholeAmountBesideTheTables) {
  // Set before Open, because the builder reads it while it makes the money box manager.
  boostersTrialKind = MoneyBoxType::MoneyRain;
  Open();
  ASSERT_EQ(boostersTrial.rain->tables.size(), 2u) << "both tables announced themselves";
  std::vector<int64_t> rains;
  Hub::on(HubEvent::MoneyRain,
          HubListener(nullptr, 7, [&](const HubPayload& p) { rains.push_back(PayloadAs<int64_t>(p)); }));
  Lifetime(Boxes(), 1);
  pilot->Wait(0.1);
  MoneyBox& box = *ActiveBox<MoneyBox>();
  ASSERT_EQ(box.type, MoneyBoxType::MoneyRain);
  // Changed before the box is entered, so the menu and the rain both work with this amount.
  box.moneyAmount = 12345;  // more pieces than a small box makes, and a rest on the last piece
  box.OnEnter();
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("MoneyBoxMenu")); }, 2));
  pilot->Tap(El("MoneyBoxMenu", "CollectButton"));  // the first box is free
  pilot->Wait(0.1);
  EXPECT_EQ(rains, std::vector<int64_t>{12345});
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("MoneyRainScreen")); }, 1)) << "the countdown";
  EXPECT_EQ(dynamic_cast<Label&>(El("MoneyRainScreen", "DurationLabel")).text(), "4");
  EXPECT_TRUE(ControlsUI::Instance()->isControllable()) << "the player may walk meanwhile";
  EXPECT_FALSE(padsEnterable) << "but not open pads";
  EXPECT_TRUE(PiecesOut().empty()) << "nothing falls before the countdown ends";
  ASSERT_TRUE(pilot->RunUntil([&] { return !ShowsOnScreen(Hud().Q("MoneyRainScreen")); }, 8));
  // The longest the rain can take: the screen's closing, the time over which pieces are dropped,
  // the fall of the last one and a little margin. Counting the pieces sooner would miss some.
  const double rainSeconds = MoneyRain::kCloseDelay + boostersTrial.rain->rainDuration + MoneyRain::kFallSeconds + 0.1;
  pilot->Wait(0.4);
  EXPECT_TRUE(padsEnterable) << "pads open again after the countdown";
  pilot->Wait(rainSeconds);
  const std::vector<ps::Money*> pieces = PiecesOut();
  EXPECT_EQ(Sum(pieces), 12345) << "money conserved";
  EXPECT_EQ(boostersTrial.rain->PaidOut(), 12345);
  EXPECT_EQ(static_cast<int>(pieces.size()), boostersTrial.rain->PieceCount(12345, 2));
  // By now each piece has landed and can be picked up, and it carries no experience, so a rain
  // doesn't push the player's level.
  for (const ps::Money* piece : pieces) {
    EXPECT_FALSE(piece->receiveExperience);
    EXPECT_TRUE(piece->collectable);
    float nearest = 1e9f;
    // Heights are set to 0 on both sides, so only the distance across the floor counts.
    for (const Vec3& table : kBoostersTrialTables)
      nearest = std::min(nearest, glm::distance(Vec3{table.x, 0, table.z}, Vec3{piece->transform().position().x, 0,
                                                                                piece->transform().position().z}));
    EXPECT_LT(nearest, 4.2f) << "beside a table";
  }
}

TEST_F(BoostersTrialTest, TheRainsPiecesFollowItsSizeAndARainWithoutTablesFallsAroundThePlayer) {
  Open();
  MoneyRain& rain = *boostersTrial.rain;
  // A fixed reference replaces the scene's own, so that the counts below don't depend on the
  // balance.
  rain.referenceMaxValue = Reward::Absolute(10000);
  struct Case {
    int64_t value;
    int tables, pieces;
  };
  // At the reference or above it each table gets 200 pieces: 6 tables make 1200, also for 50000.
  // There are no more pieces than units of money, so 300 over 6 tables stays at 300 and 0 gives
  // none. No tables count as one place, the player, hence 200.
  for (const Case& c : {Case{10000, 6, 1200}, Case{50000, 6, 1200}, Case{0, 6, 0}, Case{300, 6, 300},
                        Case{5000, 1, 170}, Case{10000, 0, 200}}) {
    SCOPED_TRACE(::testing::Message() << c.value << " over " << c.tables);
    EXPECT_EQ(rain.PieceCount(c.value, c.tables), c.pieces);
  }
  // The label shows the whole seconds still to come after the current one: 5 and 4.01 both read 4,
  // while exactly 4 reads 3. In the last second it reads 0 and doesn't go below that.
  for (const auto& [d, shown] : std::vector<std::pair<float, int>>{{5, 4}, {4.01f, 4}, {4, 3}, {0.5f, 0}, {0, 0}})
    EXPECT_EQ(MoneyRain::ShownSeconds(d), shown) << d;

  rain.tables.clear();
  const Vec3 player = Player().position();
  // The spots are random, so one draw would prove little; fifty are checked against the limit.
  for (int i = 0; i < 50; ++i) {
    const Vec3 spot = rain.GetTargetPosition();
    EXPECT_LT(glm::distance(Vec3{spot.x, 0, spot.z}, Vec3{player.x, 0, player.z}), 5.7f);
  }
  const int64_t before = rain.PaidOut();
  // Started directly, without a box, a menu or a countdown.
  rain.StartRoutine(rain.RainMoney(777));
  pilot->Wait(4);
  EXPECT_EQ(rain.PaidOut() - before, 777) << "a rain without tables still pays it all";
}

TEST_F(BoostersTrialTest, TheSpeedBoxStartsTheThreePlayerBoostsAndTheNextOneWaitsForTheBoostToEnd) {
  Open();
  LifetimeProbe& life = Lifetime(SpeedBoxes(), 1);
  pilot->Wait(0.1);
  BoostBox& box = *ActiveBox();
  // ActiveBox searches for the base type here, so the cast is what tells the two kinds of box
  // apart.
  EXPECT_EQ(dynamic_cast<MoneyBox*>(&box), nullptr) << "a speed box carries no money";
  box.OnEnter();
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("SpeedBoostMenuDynamic")); }, 2));
  ASSERT_TRUE(ShowsOnScreen(&El("SpeedBoostMenuDynamic", "CollectButtonRoot"))) << "the first speed box is free";
  pilot->Tap(El("SpeedBoostMenuDynamic", "CollectButton"));
  pilot->Wait(0.2);
  const BoostManager& boosts = *BoostManager::Instance();
  for (BoostType type : {BoostType::PlayerSpeed, BoostType::PlayerStackingSpeed, BoostType::PlayerStackSize}) {
    SCOPED_TRACE(BoostTypeName(type));
    EXPECT_TRUE(boosts.IsBoostActive(type));
  }
  EXPECT_FALSE(boosts.IsBoostActive(BoostType::Machines));
  EXPECT_FALSE(ShowsOnScreen(Hud().Q("SpeedBoostMenuDynamic")));
  // -1 means that no focus is held, so the next menu isn't kept waiting.
  EXPECT_EQ(SpeedBoxes().focusId, -1);
  // Read before the long wait, so the limit below follows the boost's real length instead of a
  // number written here.
  const float left = boosts.GetBoostCurrentDuration(BoostType::PlayerSpeed);
  pilot->Wait(5);
  EXPECT_EQ(ActiveBox(), nullptr) << "the box went";
  EXPECT_FALSE(life.done) << "the lifetime lasts while the boost runs";
  ASSERT_TRUE(pilot->RunUntil([&] { return life.done; }, left + 10));
  EXPECT_FALSE(boosts.IsBoostActive(BoostType::PlayerSpeed));
}

TEST_F(BoostersTrialTest, TheSpeedBoxGivenUpEndsItsLifetimeASecondAfterItIsGone) {
  WithoutTickets();
  Open();
  // One box already opened makes this one paid, which is what brings up the button for giving it
  // up.
  SpeedBoxes().boxesOpened = 1;
  LifetimeProbe& life = Lifetime(SpeedBoxes(), 1);
  pilot->Wait(0.1);
  ActiveBox()->OnEnter();
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("SpeedBoostMenuDynamic")); }, 2));
  ASSERT_TRUE(ShowsOnScreen(&El("SpeedBoostMenuDynamic", "LoseButtonRoot")));
  pilot->Tap(*El("SpeedBoostMenuDynamic", "CollectButtonAdsRoot").Q<AdsButton>());
  pilot->Frames(3);
  EXPECT_EQ(ads.placements.back(), "speedBoost-dynamic");
  // Skipping the advert leaves the menu open, so the box can still be given up by hand.
  ads.CloseRewarded(false);
  pilot->Tap(El("SpeedBoostMenuDynamic", "LoseButton"));
  pilot->Wait(0.1);
  EXPECT_FALSE(BoostManager::Instance()->IsBoostActive(BoostType::PlayerSpeed));
  const double gaveUp = world->time().time;
  ASSERT_TRUE(pilot->RunUntil([&] { return life.done; }, 6));
  // The clock was read about 0.1 s after the tap, so the measured span is that much shorter than
  // the real one; the 0.15 makes up for it.
  EXPECT_GE(life.endedAt - gaveUp, BoostBox::kDestroyDelay + 1 - 0.15) << "destroyed, then a second";
}

TEST_F(BoostersTrialTest, BoxesComeOnlyFromTheirLevelAndEveryIntervalAfterTheLastBoxWent) {
  Open({.firstInterval = 30, .nextInterval = 80, .timeVariation = 10, .firstLevelToSpawn = 2});
  // Counts requests, not boxes: a request is made even when the player is near no point and
  // nothing shows up.
  auto enqueued = [] { return boostersTrial.spawner->requestsMade; };
  // Three times the longest first interval of 40 s, so only the level gate can be holding the
  // request back.
  pilot->Wait(120);
  EXPECT_EQ(enqueued(), 0) << "level 1 sees no box";
  ExperienceManager& experience = *ExperienceManager::Instance();
  while (experience.GetLevel() < 2) experience.AddExperience(experience.GetExperienceToNextLevel());
  const double reached = world->time().time;
  // The earliest request comes after 30 - 10 = 20 s and the latest after 10 + 1 + 40 = 51 s. The
  // limit of 55 lies beyond that, so a slightly late request is caught by the bounds below with
  // its time shown.
  ASSERT_TRUE(pilot->RunUntil([&] { return enqueued() == 1; }, 55));
  const double first = world->time().time - reached;
  EXPECT_GE(first, 20 - 0.1);
  EXPECT_LE(first, 10 + 1 + 40 + 0.1) << "at most the gate's poll, the spread and the longest first interval";
}

TEST_F(BoostersTrialTest, TheMachineGivesAShortFirstDrinkForFreeAndThenCountsTwoHours) {
  WithoutTickets();
  Open();
  SpeedBoostMachine& machine = *boostersTrial.machine;
  // Entering on foot is what counts as finding the machine; the HUD button checked further down
  // depends on it.
  machine.OnEnter();  // on foot
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("SpeedBoostMenu")); }, 2));
  EXPECT_EQ(machine.savedData.visitedTimes, 1);
  EXPECT_TRUE(ShowsOnScreen(&El("SpeedBoostMenu", "CollectButton"))) << "a new install's first drink is free";
  EXPECT_FALSE(ShowsOnScreen(&El("SpeedBoostMenu", "CollectButtonAds")));
  EXPECT_TRUE(El("SpeedBoostMenu", "FreeUseButton").HasClass("clickable"));
  pilot->Tap(El("SpeedBoostMenu", "FreeUseButton"));
  pilot->Wait(0.2);
  const BoostManager& boosts = *BoostManager::Instance();
  // 0.2 s have passed since the tap, so about 89.8 are left, within the tolerance of 0.5.
  EXPECT_NEAR(boosts.GetBoostCurrentDuration(BoostType::PlayerSpeed), 90, 0.5) << "the first drink is short";
  EXPECT_EQ(machine.savedData.usedTimes, 1);
  EXPECT_FALSE(ShowsOnScreen(Hud().Q("SpeedBoostMenu")));
  pilot->Wait(2);
  // The running boost takes the place of the countdown on both the HUD label and the text in the
  // world.
  EXPECT_EQ(machine.timerLabel->text(), "Go!");
  EXPECT_EQ(machine.timerTextmesh->text, "Go!");
  EXPECT_TRUE(ShowsOnScreen(Hud().Q("SpeedBoostUIButton"))) << "found on foot, the HUD button shows";

  // From the HUD while the boost runs: in use, nothing to take.
  pilot->Tap(*Hud().Q("SpeedBoostUIButton"));
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("SpeedBoostMenu")); }, 2));
  EXPECT_TRUE(ShowsOnScreen(&El("SpeedBoostMenu", "InUseRoot")));
  EXPECT_FALSE(ShowsOnScreen(&El("SpeedBoostMenu", "CollectButton")));
  pilot->Tap(*El("SpeedBoostMenu", "CloseButton").Q<Button>());
  pilot->Wait(0.2);
  EXPECT_FALSE(ShowsOnScreen(Hud().Q("SpeedBoostMenu")));

  pilot->Wait(92);  // the boost ends
  ASSERT_FALSE(boosts.IsBoostActive(BoostType::PlayerSpeed));
  const std::string waiting = machine.timerLabel->text();
  // The free-use timer has run since the drink, not since the boost ended. Some 97 s into 7200
  // leaves 7103, which reads 1:58:23; the minutes stay at 58 for anything from 61 to 120 s gone.
  EXPECT_EQ(waiting.substr(0, 5), "1:58:") << waiting;
  EXPECT_EQ(machine.timerTextmesh->text, waiting);

  // The advert drink: the boosts' own time, and the free-use timer runs on untouched.
  pilot->Tap(*Hud().Q("SpeedBoostUIButton"));
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("SpeedBoostMenu")); }, 2));
  EXPECT_TRUE(ShowsOnScreen(&El("SpeedBoostMenu", "CollectButtonAds")));
  EXPECT_FALSE(El("SpeedBoostMenu", "FreeUseButton").HasClass("clickable"));
  // The button is still on the menu but not clickable, so the tap must start nothing.
  pilot->Tap(El("SpeedBoostMenu", "FreeUseButton"));
  pilot->Wait(0.2);
  EXPECT_FALSE(boosts.IsBoostActive(BoostType::PlayerSpeed)) << "the free drink is not ready";
  // Taken just before the advert, so that only the moments of watching it lie between the two
  // readings.
  const int64_t remaining = machine.timer->GetCountdownRemaining();
  pilot->Tap(*El("SpeedBoostMenu", "CollectButtonAds").Q<AdsButton>());
  pilot->Frames(3);
  ASSERT_TRUE(ads.pendingRewarded);
  // The placement names where the menu was opened: from the HUD here, whereas the box on the floor
  // reports speedBoost-dynamic.
  EXPECT_EQ(ads.placements.back(), "speedBoost-ui");
  ads.CloseRewarded(true);
  pilot->Wait(0.2);
  // A drink for an advert lasts the full 300 s; only the first free one was cut to 90.
  EXPECT_NEAR(boosts.GetBoostCurrentDuration(BoostType::PlayerSpeed), 300, 0.5);
  EXPECT_EQ(machine.savedData.usedTimes, 2);
  EXPECT_LE(remaining - machine.timer->GetCountdownRemaining(), 1) << "the advert left the timer alone";
}

TEST_F(BoostersTrialTest, WithTheOlderSpawningTheMoneyBoxPlacesItsOwnBoxesAndTheSpawnerNone) {
  // Both of the spawner's timers would be due after one second, so a count of 0 further down shows
  // that the build settings keep them off.
  const BoostSpawnManager::BoosterSettings soon{.firstInterval = 1, .timeVariation = 0, .firstLevelToSpawn = 0};
  Open(soon, soon, [this] {
    // Changed here, before the first frames are played, because the managers choose their way of
    // spawning when they start.
    DataHandler::Instance()->buildSettings->noSmartMoneyboxSpawn = true;
    DataHandler::Instance()->buildSettings->noDynamicSpeedBoost = true;
    Boxes().firstLevelToSpawn = 0;
    Boxes().firstBoxInterval = 5;
    Boxes().boxTimeVariation = 0;
  });
  ASSERT_TRUE(Boxes().started) << "the player's level is high enough at once";
  // Open has played three of the five seconds, so the box is due in about two.
  ASSERT_TRUE(pilot->RunUntil([&] { return ActiveBox<MoneyBox>() != nullptr; }, 4));
  EXPECT_EQ(boostersTrial.spawner->requestsMade, 0) << "neither timer of the spawner runs";
  const Vec3 at = ActiveBox()->transform().position();
  // Counts points that are both reserved and within the placing radius of 1: exactly one means the
  // box took a point and marked that same one.
  int near = 0;
  for (const auto& point : boostersTrial.spawner->spawnLocations)
    if (point.inUse && glm::distance(point.location->position(), at) <= 1.001f) ++near;
  EXPECT_EQ(near, 1) << "the box lies at the nearest free point, which is reserved";
  pilot->Wait(25);
  EXPECT_EQ(ActiveBox(), nullptr) << "it lived its twenty seconds";
  // Once the box has gone, no point may stay reserved, or it would be lost for later boxes.
  EXPECT_EQ(std::count_if(boostersTrial.spawner->spawnLocations.begin(), boostersTrial.spawner->spawnLocations.end(),
                          [](const auto& p) { return p.inUse; }),
            0);
}

TEST_F(BoostersTrialTest, TheCountsOfOpenedBoxesAndTheMachinesDrinkOutlastARestart) {
  Open();
  Lifetime(Boxes(), 1);
  pilot->Wait(0.1);
  ActiveBox()->OnEnter();
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("MoneyBoxMenu")); }, 2));
  pilot->Tap(El("MoneyBoxMenu", "CollectButton"));
  boostersTrial.machine->OnEnter();
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(Hud().Q("SpeedBoostMenu")); }, 2));
  pilot->Tap(El("SpeedBoostMenu", "FreeUseButton"));
  // Gives both menus time to act on the taps before the counts are read.
  pilot->Wait(1);
  ASSERT_EQ(Boxes().boxesOpened, 1);
  ASSERT_EQ(boostersTrial.machine->savedData.usedTimes, 1);

  // A new world on the same data folder. The builder has replaced the pointers, so the parts are
  // fetched again below instead of being kept from before.
  Open();
  EXPECT_EQ(Boxes().boxesOpened, 1) << "the next box is judged as the second ever";
  // The two kinds of box are counted apart: opening a money box doesn't use up the free first
  // speed box.
  EXPECT_EQ(SpeedBoxes().boxesOpened, 0);
  EXPECT_EQ(boostersTrial.machine->savedData.visitedTimes, 1);
  EXPECT_EQ(boostersTrial.machine->savedData.usedTimes, 1);
  // The clock went on from the same moment, so only seconds of the two hours have passed.
  EXPECT_FALSE(boostersTrial.machine->timer->IsCountdownFinished()) << "the free drink was taken";
  EXPECT_TRUE(ShowsOnScreen(Hud().Q("SpeedBoostUIButton"))) << "the machine stays found";
}

TEST_F(BoostersTrialTest, TheMachinesTimesReadAsAClock) {
  struct Case {
    int64_t v;
    bool running;
    const char* text;
  };
  // 6900 is 1 x 3600 + 55 x 60, so it reads 1:55:00. Below an hour the hours are left out and the
  // minutes keep two digits: 65 gives 01:05. Zero and less mean the drink is ready and give the
  // text passed in, while a running boost wins over the time left.
  for (const Case& c : {Case{6900, false, "1:55:00"}, Case{3599, false, "59:59"}, Case{65, false, "01:05"},
                        Case{0, false, "Drink free"}, Case{-3, false, "Drink free"}, Case{6900, true, "Go!"}})
    EXPECT_EQ(SpeedBoostMachine::FreeUseText(c.v, c.running, "Drink free"), c.text) << c.v;
  // Lengths of a boost are written without a leading zero: 89 is 1 x 60 + 29 and reads 1:29.
  EXPECT_EQ(SpeedBoostMachine::DurationText(300), "5:00");
  EXPECT_EQ(SpeedBoostMachine::DurationText(89), "1:29");
}

}  // namespace
}  // namespace ps::test
