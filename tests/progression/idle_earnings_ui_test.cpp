// Offline earnings: the amount an absence pays, the stored time and what counts as one, the restaurants'
// income, and the modal over the real HUD with a clock that stands until a test moves it: the offer, its tip
// jar share, collecting (once, or doubled), the quit with the offer up, and the stored time that nothing
// overwrites before the absence has been checked.
#include "progression/idle_earnings_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_document_component.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/tip_jar.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "scenes/kit/idle_earnings.h"
#include "scenes/kit/pads.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/hud_builder.h"
#include "ui/money_spawner_ui.h"

namespace ps::test {
namespace {

constexpr int64_t kHour = 3600;

TEST(IdleIncomeTest, AnAbsencePaysItsMinutesInWholeTensWithinTheCapAndOnlyFromTenMinutes) {
  // One absence: the income per minute, the seconds away and the money expected for it.
  struct Case {
    const char* what;
    double perMinute;
    int64_t away;
    int64_t amount;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {
           Case{"an hour at 123.4: 740.4 tens", 123.4, kHour, 7'400},
           Case{"ten hours: the cap of 240 minutes", 100, 10 * kHour, 24'000},
           Case{"the cap rounds down to tens too", 123.4, 10 * kHour, 29'610},
           Case{"one second short of ten minutes", 100, 599, 0},
           Case{"exactly ten minutes", 100, 600, 1'000},
           Case{"the clock went back", 100, -kHour, 0},
           Case{"a restaurant that earns nothing", 0, kHour, 0},
           Case{"an income that is not a number", nan, kHour, 0},
           Case{"a tenth of a ten in the hour", 0.1, kHour, 0},
       }) {
    SCOPED_TRACE(c.what);
    // The last two arguments are limits in minutes: shorter absences pay nothing and longer ones
    // pay as 240. An hour at 123.4 makes 7,404 and pays 7,400; ten hours count as 240 minutes,
    // 29,616, and pay 29,610. At 0.1 the hour makes 6, less than one ten, and pays nothing.
    EXPECT_EQ(IdleEarningsUI::IdleIncomeFor(c.perMinute, c.away, 10, 240), c.amount);
  }
  // Always down, never to the nearest: 123.99 tens count as 123.
  EXPECT_EQ(IdleEarningsUI::RoundIncome(1'239.9), 1'230);
  EXPECT_EQ(IdleEarningsUI::RoundIncome(9.9), 0);
  // A sum past what 64 bits hold stays at their limit instead of wrapping round when put back in tens.
  EXPECT_EQ(IdleEarningsUI::RoundIncome(1.1e19), std::numeric_limits<int64_t>::max());
  // 1e17 a minute over the capped 240 minutes is 2.4e19, while the largest 64-bit value is about
  // 9.2e18.
  EXPECT_EQ(IdleEarningsUI::IdleIncomeFor(1e17, 10 * kHour, 10, 240), std::numeric_limits<int64_t>::max());
}

TEST(IdleIncomeTest, OnlyAWholePositiveNumberOfSecondsIsAStoredTime) {
  EXPECT_EQ(IdleEarningsUI::ParseStoredTime("639000000000"), 639'000'000'000);
  // The whole text has to be digits: a sign, a leading space, an exponent, a fraction or trailing
  // letters refuse it, and so does zero. The last entry is all digits but does not fit into 64
  // bits.
  for (const char* never : {"0", "", "-5", "abc", "12abc", " 12", "1e9", "12.5", "99999999999999999999"}) {
    SCOPED_TRACE(never);
    EXPECT_EQ(IdleEarningsUI::ParseStoredTime(never), std::nullopt);
  }
}

TEST(IdleIncomeTest, ARestaurantEarnsItsLevelsRowTimesItsMultiplierAndNothingBeforeItWasPlayed) {
  CommonLevelStats stats;
  stats.statsData.rewardModifier = 10;
  stats.statsData.idleIncomeMultiplierModifier = 2;
  stats.statsData.incomePerMinute2 = {Reward(1), Reward(2), Reward(3)};
  // The rows are built by hand, so they are resolved here against the modifier of 10, which makes
  // them worth 10, 20 and 30 a minute.
  for (Reward& row : stats.statsData.incomePerMinute2) row.Init(stats.statsData.rewardModifier);
  struct Case {
    int32_t experience, level, multiplierLevel;
    double perMinute;
  };
  // Without experience the income is 0, even at level 2. Levels count rows from zero, and level 9,
  // past the table's end, takes the last row, 30. The multiplier leaves the row alone at its level
  // 0; at level 2, with a modifier of 2, it makes four times the row: 20 becomes 80.
  for (const Case& c : {Case{0, 2, 0, 0}, Case{5, 0, 0, 10}, Case{5, 1, 0, 20}, Case{5, 1, 2, 80}, Case{5, 9, 0, 30}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", experience " << c.experience);
    stats.savedData.experience = c.experience;
    stats.savedData.level = c.level;
    stats.savedData.idleIncomeMultiplierLevel = c.multiplierLevel;
    EXPECT_DOUBLE_EQ(IdleEarningsUI::GetIncomeFromStats(stats), c.perMinute);
  }
}

TEST(IdleIncomeTest, ALevelTableWhoseIncomeIsCountedInItsOwnIncomeIsRefused) {
  // The second row states its reward as a multiple of the income, which is the very thing this
  // table defines, so it could not be resolved without itself.
  const std::string text = R"({"incomePerMinute2": [{"relativeValue": 1}, {"incomeValue": 3}]})";
  // Caught by hand rather than with a throw macro because the message matters: it has to name both
  // the file and the field, so that whoever edits the balance can find the row.
  try {
    CommonLevelStats::ParseData(text, "balance/bar.json");
    FAIL() << "the table was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("balance/bar.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("incomePerMinute2"), std::string::npos) << e.what();
  }
}

// The restaurant's frame in miniature on a 540 x 960 screen: stores, game object, HUD, focus, a tip jar and
// the offline earnings, earning 123.4 a minute.
class IdleEarningsTest : public ::testing::Test {
 protected:
  static constexpr int64_t kStart = 639'000'000'000;  // whole seconds since the year 1
  static constexpr int64_t kStartMoney = 500;

  void SetUp() override {
    std::filesystem::create_directories(dir.path());
    stats->saveDataId = "idleLevels";
    stats->statsData.rewardModifier = 1;
    // Together with the single row of 100 and the multiplier level 1 set further down, this gives
    // the 123.4 a minute on which the amounts in these tests rest.
    stats->statsData.idleIncomeMultiplierModifier = 1.234;
    stats->statsData.incomePerMinute2 = {Reward(100)};
    // The fields that the components need, such as the initial data and the level stats, are
    // filled in before the batch ends. The singletons are first asked for after it.
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(world);
    world.CreateObject("saver").AddComponent<GameSaver>();
    world.CreateObject("game").AddComponent<GameHandler>().commonLevelStats = stats;
    world.CreateObject("xp").AddComponent<ExperienceManager>().experienceData = {
        ExperienceData{.mainTitle = "Cook", .title = "Cook"}};
    const HudParts hud = BuildHud(world, {.loadingScreen = false, .tutorialHand = false, .moneyModel = ""});
    world.CreateObject("focus").AddComponent<FocusHandler>();
    jar = &kit::PlaceTipJar(world, {{3, 0, 0}}, Reward::Absolute(100'000), Reward::Absolute(0), Reward::Absolute(100),
                            "idleJar");
    idle = &kit::IdleEarnings(world, *hud.hud, jar);
    world.EndBatch();
    // The flying money gets a template that builds nothing: the tests look at the wallet, not at
    // the model.
    MoneySpawnerUI::Instance()->moneyTemplate = {"Money", [](GameObject&) {}};
    // Must be above zero, since a restaurant without experience counts as never played and earns
    // nothing.
    stats->savedData.experience = 50;
    stats->savedData.idleIncomeMultiplierLevel = 1;
    data().SetData(DataType::Money, kStartMoney);
    Hub::on(HubEvent::IdleIncome, HubListener(nullptr, 90, [this](const HubPayload&) { ++offers; }));
  }
  // The game comes to the front, as when it starts.
  void Focus() {
    // Gaining the focus is what starts the check of the absence; the frames after it let the check
    // run and the modal appear.
    world.SetFocused(true);
    pilot.Frames(2);
  }
  // Moves the clock the world reads, through the shared pointer, with ten million ticks to the
  // second. Frames do not move it, so play time and time away stay separate.
  void Away(int64_t seconds) { *ticks += seconds * 10'000'000; }
  int64_t Now() const { return *ticks / 10'000'000; }
  DataHandler& data() { return *DataHandler::Instance(); }
  int64_t Money() { return data().GetLong(DataType::Money); }
  std::string StoredTime() { return data().GetString(DataType::LastPauseTime); }
  void StoreTime(int64_t seconds) { data().SetData(DataType::LastPauseTime, std::to_string(seconds)); }
  UiElement& El(const char* name) {
    // The search starts at the modal and not at the HUD's root, so an element of the same name
    // elsewhere in the HUD is not taken by mistake. A missing one throws with its name instead of
    // handing a null to the caller.
    UiElement* e = world.Find("Hud")->GetComponent<UiDocumentComponent>()->root().Q("IdleEarnings");
    if (e && name != std::string_view("IdleEarnings")) e = e->Q(name);
    if (!e) throw std::runtime_error(std::string("no element ") + name);
    return *e;
  }
  bool Shown(const char* name) { return ShowsOnScreen(&El(name)); }
  std::string Income() { return static_cast<Label&>(El("Income")).text(); }
  // An hour away at 123.4 a minute: 7,400 offered.
  void OfferAnHour() {
    // The order matters: the departure is stored first, then the clock moves, and only then does
    // the focus return and compare the two.
    StoreTime(Now());
    Away(kHour);
    Focus();
    ASSERT_TRUE(Shown("IdleEarnings"));
  }

  // Declaration order counts: the world is built from the folder and the clock and so comes after
  // them, and being destroyed in reverse order it is gone before the folder is.
  TempDir dir;
  std::shared_ptr<int64_t> ticks = std::make_shared<int64_t>(kStart * 10'000'000);
  const std::unique_ptr<World> headless =
      MakeHeadlessWorld({.seed = 3, .clock = WallClock::Fixed(ticks), .dataDir = dir.path()});
  World& world = *headless;
  FingerPilot pilot{world};
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
  TipJar* jar = nullptr;
  IdleEarningsUI* idle = nullptr;
  int offers = 0;
};

TEST_F(IdleEarningsTest, AnHourAwayIsOfferedWithATipJarShareAndCollectingPaysWhatTheLabelShowsOnce) {
  // The jar's contents are compared before and after, so the test does not depend on what it holds
  // at the start.
  const int64_t jarBefore = jar->moneyInJar;
  OfferAnHour();
  EXPECT_DOUBLE_EQ(GameHandler::GetIncomeMultiplier(), idle->GetIdleIncomePerMinute() / 6);
  EXPECT_NEAR(idle->GetIdleIncomePerMinute(), 123.4, 1e-4);
  EXPECT_EQ(Income(), "7.4K");
  EXPECT_EQ(offers, 1);
  // Whole thirties only: 7,400 holds 246 of them, and 246 times 10 is 2,460.
  EXPECT_EQ(jar->moneyInJar - jarBefore, 2'460) << "10 in every 30 of 7,400";
  EXPECT_FALSE(FocusHandler::Instance()->IsDefaultFocus()) << "the modal holds the focus";

  pilot.Tap(El("CollectButton"));
  pilot.Wait(3);
  EXPECT_EQ(Money(), kStartMoney + 7'400);
  EXPECT_FALSE(Shown("IdleEarnings"));
  // The clock has stood still since the return, so this is the moment of the return, an hour after
  // the time stored before.
  EXPECT_EQ(StoredTime(), std::to_string(Now())) << "collecting stores the time";
  EXPECT_TRUE(FocusHandler::Instance()->IsDefaultFocus());

  // Measured from the time just stored, the absence is now zero seconds, so there is nothing to
  // offer.
  Focus();
  EXPECT_EQ(offers, 1) << "the same absence is never paid twice";
  EXPECT_EQ(Money(), kStartMoney + 7'400);
}

TEST_F(IdleEarningsTest, EveryWayOutPaysAndTheAdvertDoublesWhatTheLabelShows) {
  // A way out of the modal, the seconds away and what the wallet gains, which is the shortened
  // figure on the label and not the exact earnings. Ten minutes earn 1,230 and pay 1,200. Doubling
  // works on the earnings, 2,460, and pays 2,400, and ten hours earn 29,610 and pay 29,600.
  struct Case {
    const char* button;
    int64_t away, paid;
  };
  // 1,230 earned shows as 1.2K; doubled it shows 2.4K.
  for (const Case& c : {Case{"CollectButton", 600, 1'200}, Case{"DoneButton", 600, 1'200},
                        Case{"CollectAds", 600, 2'400}, Case{"DoneButton", 10 * kHour, 29'600}}) {
    SCOPED_TRACE(c.button);
    const int64_t before = Money();
    // The rounds share one world, so each stores its own departure and measures the wallet from
    // its own start.
    StoreTime(Now());
    Away(c.away);
    Focus();
    ASSERT_TRUE(Shown("IdleEarnings"));
    pilot.Tap(El(c.button));
    pilot.Wait(5);  // the count-up of a doubled amount, then the flight
    EXPECT_FALSE(Shown("IdleEarnings"));
    EXPECT_EQ(Money() - before, c.paid);
  }
}

TEST_F(IdleEarningsTest, AQuitWithTheOfferUpPaysItAndStoresTheTime) {
  OfferAnHour();
  world.Shutdown();

  // What the next start finds.
  World next{WorldConfig{.clock = WallClock::Fixed(ticks), .dataDir = dir.path(), .assetDir = world.assetDir()}};
  // Only the hub and the data store are created, over the same folder and clock. With no offline
  // earnings in this world, what it reads can only come from the quit.
  next.BeginBatch();
  next.CreateObject("hub").AddComponent<Hub>();
  auto& stored = next.CreateObject("data").AddComponent<DataHandler>();
  stored.initialData = InitialData::Load(next);
  next.EndBatch();
  EXPECT_EQ(stored.GetLong(DataType::Money), kStartMoney + 7'400);
  EXPECT_EQ(stored.GetString(DataType::LastPauseTime), std::to_string(Now()));
}

TEST_F(IdleEarningsTest, AStoredTimeThatIsNotANumberCountsAsNeverAndIsReplaced) {
  data().SetData(DataType::LastPauseTime, "12:30 yesterday");
  Away(kHour);
  Focus();
  EXPECT_FALSE(Shown("IdleEarnings"));
  EXPECT_EQ(offers, 0);
  // The check has run and left no offer, so this save may store the time. The next test shows the
  // two states in which it may not.
  GameHandler::Instance()->SaveData();
  EXPECT_EQ(StoredTime(), std::to_string(Now()));
}

TEST_F(IdleEarningsTest, NothingStoresTheTimeBeforeTheAbsenceIsCheckedNorWhileItsOfferWaits) {
  const int64_t left = Now();
  StoreTime(left);
  Away(2 * kHour);
  GameHandler::Instance()->SaveData();  // a save before the first check
  EXPECT_EQ(StoredTime(), std::to_string(left));
  Focus();
  ASSERT_TRUE(Shown("IdleEarnings"));

  // The beat runs on play time while the clock stands, so the stored time would jump two hours
  // ahead if it were written now.
  pilot.Wait(25);  // past the 20-s beat
  GameHandler::Instance()->SaveData();
  EXPECT_EQ(StoredTime(), std::to_string(left)) << "the offer still waits";
  pilot.Tap(El("CollectButton"));
  pilot.Wait(3);
  EXPECT_EQ(StoredTime(), std::to_string(Now()));

  // In the background and back, with the 20-s beat due in the very frame the focus returns.
  world.SetPaused(true);
  world.SetPaused(false);
  // The moment the game went to the background, which is the time the pause has to leave in the
  // store.
  const int64_t paused = Now();
  Away(kHour);
  // Makes the beat overdue for the frame in which the focus returns. If it stored the time before
  // the check ran, the absence would shrink to nothing and the hour would be lost.
  idle->lastSavedTime = world.time().time - 60;
  Focus();
  EXPECT_TRUE(Shown("IdleEarnings")) << "the hour in the background is offered";
  EXPECT_EQ(StoredTime(), std::to_string(paused));
}

TEST_F(IdleEarningsTest, TheTimeIsStoredEveryTwentySecondsOfPlay) {
  Focus();
  pilot.Wait(1);
  // The clock moves while the game keeps the focus, so the next beat has a new time to store, and
  // no absence is offered for it.
  Away(100);
  pilot.Wait(21);
  EXPECT_EQ(StoredTime(), std::to_string(Now()));
  EXPECT_EQ(offers, 0);
}

}  // namespace
}  // namespace ps::test
