/*
 * Runs locks through a scripted world clock and checks which of their parts are shown, hidden or
 * destroyed at chosen moments. A shared fixture builds a lock with one named part in each of its
 * reveal lists and records unlocks, reveals, buy events and focus camera times. On top of it come
 * rooms opened by paying, whose remaining price lives in the GameSaver, and locks opened by
 * reaching a level, whose reveal waits for the level-up to end. Timing checks sit just before and
 * just after a stage's end, so changing a delay or duration in the locks means moving them too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

#include "engine/camera/virtual_camera.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/common_level_stats.h"
#include "floor/experience_lock.h"
#include "floor/experience_manager.h"
#include "floor/lock_icon.h"
#include "floor/locked_room.h"
#include "floor/publisher_link.h"
#include "floor/upgradeable.h"
#include "floor/world_label.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "support/floor_world.h"
#include "ui/money_text.h"

namespace ps {
namespace {

// Writes its object's name to a shared log when a lock reveals it.
class RevealLog : public Component, public IUnlockListener {
 public:
  // Has to be set before a lock reveals the object, since OnUnlock uses it unchecked; Part() does
  // so right after adding the component.
  std::vector<std::string>* log = nullptr;
  void OnUnlock() override { log->push_back(gameObject().name()); }
};

class LockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    floor.world.BeginBatch();
    floor.world.CreateObject("saver").AddComponent<GameSaver>();
    focus = &floor.world.CreateObject("focus").AddComponent<FocusHandler>();
    floor.world.EndBatch();
    // The sender is static and captures this fixture, so TearDown must clear it before the fixture
    // goes away.
    PublisherLink::SetBuyEventSender([this](const std::string& text) { buys.push_back(text); });
    Hub::on(HubEvent::EnterFocusCamera, HubListener(nullptr, 1, [this](const HubPayload&) { Mark("enter"); }));
    Hub::on(HubEvent::ExitFocusCamera, HubListener(nullptr, 2, [this](const HubPayload&) { Mark("exit"); }));
    floor.world.Frame(FloorWorld::kFrame);
  }
  void TearDown() override { PublisherLink::SetBuyEventSender({}); }

  // Keeps the time with the name, so that a test can check the gaps between events as well as
  // their order.
  void Mark(const std::string& what) { marks.push_back({what, floor.Now()}); }
  GameObject& Part(const char* name) {
    GameObject& o = floor.world.CreateObject(name);
    o.AddComponent<RevealLog>().log = &revealed;
    // A repeated name replaces the earlier entry, so two full locks in one test would hide the
    // first one's parts from Shown and Gone.
    parts[name] = o;
    return o;
  }
  // A lock with one part in each of its lists, built in a batch so that it starts with them.
  template <class T = GenericLock>
  T& Lock(const char* name = "lock", const std::function<void(T&)>& setup = {}) {
    floor.world.BeginBatch();
    T& lock = floor.world.CreateObject(name).template AddComponent<T>();
    parts[name] = lock.gameObject();
    // Runs inside the batch, so what it sets is in place when the lock starts. The six lists are
    // assigned afterwards and overwrite anything it puts in them.
    if (setup) setup(lock);
    lock.toDestroyEarly = {Part("destroyEarly")};
    lock.toEnableEarly = {Part("enableEarly")};
    lock.toDestoyWithScaleDown = {Part("shrink")};
    lock.toEnableWithScaleUp = {Part("grow")};
    lock.toEnable = {Part("enable")};
    lock.toDestroy = {Part("destroy")};
    lock.OnUnlock.Add(nullptr, [this](GenericLock&) { ++unlocked; });
    floor.world.EndBatch();
    return lock;
  }
  // An object waiting to be destroyed counts as not shown. An unknown name gives false, because
  // looking it up adds an empty reference.
  bool Shown(const std::string& name) {
    const Ref<GameObject>& o = parts[name];
    return o && o->activeSelf() && !o->IsDestroyPending();
  }
  // Not the opposite of Shown: a part that is merely inactive is neither shown nor gone. A
  // misspelt name counts as gone.
  bool Gone(const std::string& name) { return !parts[name] || parts[name]->IsDestroyPending(); }
  void DestroyAll() {
    for (auto& [name, o] : parts)
      if (o) floor.world.Destroy(*o);
    parts.clear();
    // The frame lets the destruction take effect before a loop builds objects with the same names
    // again.
    floor.world.Frame(FloorWorld::kFrame);
  }

  // Declared first and so destroyed last: the references in parts are released while the world
  // still exists, and the log outlives no object that could use it wrongly.
  FloorWorld floor;
  FocusHandler* focus = nullptr;
  std::vector<std::string> buys;
  std::vector<std::string> revealed;
  std::vector<std::pair<std::string, double>> marks;
  std::map<std::string, Ref<GameObject>> parts;  // by name, hidden ones included
  int unlocked = 0;
};

// The stages run at 0.5 s (early lists), 0.5 to 1.2 s (shrink), 1.2 to 1.9 s (grow) and then the
// plain lists. The checks fall at 0.45, 0.55, 1.25, 1.95 and 3.0 s.
TEST_F(LockTest, ALockHidesWhatItRevealsAndRevealsItInStages) {
  GenericLock& lock = Lock();
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_FALSE(Shown("enableEarly"));
  EXPECT_FALSE(Shown("grow"));
  EXPECT_FALSE(Shown("enable"));
  EXPECT_TRUE(Shown("destroyEarly"));  // removal lists stay visible by default
  EXPECT_TRUE(Shown("shrink"));
  EXPECT_TRUE(Shown("destroy"));

  lock.Unlock(false);
  // Listeners hear of the unlock at once, before the delay and the reveal.
  EXPECT_EQ(unlocked, 1);
  floor.Run(0.45);
  EXPECT_TRUE(Shown("destroyEarly"));  // the delay before the reveal
  floor.Run(0.1);
  EXPECT_TRUE(Gone("destroyEarly"));
  EXPECT_TRUE(Shown("enableEarly"));
  EXPECT_TRUE(Shown("shrink"));  // shrinking for 0.7 s
  EXPECT_FALSE(Shown("grow"));
  floor.Run(0.7);
  EXPECT_TRUE(Gone("shrink"));
  EXPECT_TRUE(Shown("grow"));
  // At 1.25 s the growth is about 0.05 s old, so the part is shown but still small.
  EXPECT_LT(parts["grow"]->transform().localScale().x, 0.5f);
  EXPECT_FALSE(Shown("enable"));
  floor.Run(0.7);
  EXPECT_TRUE(Shown("enable"));
  EXPECT_TRUE(Gone("destroy"));
  EXPECT_NEAR(parts["grow"]->transform().localScale().x, 1.0f, 1e-4);
  EXPECT_EQ(revealed, (std::vector<std::string>{"enableEarly", "grow", "enable"}));
  // The lock's own object outlives the reveal and is gone by 3.0 s.
  floor.Run(1.05);
  EXPECT_TRUE(Gone("lock"));
}

TEST_F(LockTest, UnlockingTwiceWarnsAndDoesNotRevealAgain) {
  GenericLock& lock = Lock();
  floor.world.Frame(FloorWorld::kFrame);
  lock.Unlock(true);
  lock.Unlock(true);
  floor.Run(1);
  EXPECT_TRUE(floor.Warned("Trying to unlock an already unlocked lock: lock"));
  EXPECT_EQ(revealed, (std::vector<std::string>{"enableEarly", "grow", "enable"}));
  // OnUnlock fires for the second call too, though nothing is revealed again, so a listener has to
  // cope with a repeat.
  EXPECT_EQ(unlocked, 2);
}

TEST_F(LockTest, DisableOnlyDeactivatesWhatTheRevealRemoves) {
  GenericLock& lock = Lock();
  lock.disableOnly = true;
  floor.world.Frame(FloorWorld::kFrame);
  lock.Unlock(true);
  floor.Run(1);
  for (const char* name : {"destroyEarly", "shrink", "destroy"}) {
    // The reference must still hold an object, which tells a disabled part from a destroyed one.
    ASSERT_TRUE(parts[name]) << name;
    EXPECT_FALSE(parts[name]->IsDestroyPending()) << name;
    EXPECT_FALSE(parts[name]->activeSelf()) << name;
  }
}

TEST_F(LockTest, FocusedRevealsRunUnderTheirCameraOneAfterTheOther) {
  GenericLock& first = Lock("first");
  floor.world.BeginBatch();
  // Built by hand with a single list, since a second call to Lock() would take over the part names
  // of the first.
  GenericLock& second = floor.world.CreateObject("second").AddComponent<GenericLock>();
  parts["second"] = second.gameObject();
  second.toEnable = {Part("secondEnable")};
  first.focusCamera = floor.world.CreateObject("cam1").AddComponent<VirtualCamera>();
  second.focusCamera = floor.world.CreateObject("cam2").AddComponent<VirtualCamera>();
  floor.world.EndBatch();
  floor.world.Frame(FloorWorld::kFrame);
  const double t0 = floor.Now();
  first.Unlock(false);
  // Asked for in the same frame as the first, so the two compete for the camera and this one has
  // to wait.
  second.Unlock(false);
  floor.Run(8);
  // Without a camera rig the blend takes no time: enter after the 0.5 s delay, the reveal 0.7 s later (1.4 s
  // of shrink and grow), 0.5 s of hold, then the second lock's turn. Each wait may end a frame late.
  ASSERT_EQ(marks.size(), 4u);
  EXPECT_EQ(marks[0].first, "enter");
  EXPECT_NEAR(marks[0].second - t0, 0.5, 0.1);
  EXPECT_EQ(marks[1].first, "exit");
  EXPECT_NEAR(marks[1].second - marks[0].second, 0.7 + 1.4 + 0.5, 0.15);
  EXPECT_EQ(marks[2].first, "enter");
  EXPECT_GE(marks[2].second, marks[1].second);
  EXPECT_EQ(marks[3].first, "exit");
  EXPECT_TRUE(Shown("enable"));
  EXPECT_TRUE(Shown("secondEnable"));
  EXPECT_TRUE(Gone("first"));
  EXPECT_TRUE(Gone("second"));
}

// The outer lock hides the room that holds the inner one. The inner lock must still set itself up,
// or its content would stand open once the room appears.
TEST_F(LockTest, ALockInsideAHiddenPartIsInitialisedLockedWithIt) {
  floor.world.BeginBatch();
  GenericLock& outer = floor.world.CreateObject("outer").AddComponent<GenericLock>();
  GameObject& room = Part("room");
  GenericLock& inner = floor.world.CreateObject("inner", &room.transform()).AddComponent<GenericLock>();
  // This part is not a child of the room, so it is hidden by the inner lock and not by the hidden
  // room around it.
  inner.toEnable = {Part("innerContent")};
  outer.toEnable = {room};
  floor.world.EndBatch();
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_TRUE(inner.initialized);
  EXPECT_FALSE(Shown("innerContent"));
  outer.Unlock(true);
  floor.Run(1);
  EXPECT_TRUE(Shown("room"));
  EXPECT_FALSE(Shown("innerContent"));
}

class LockedRoomTest : public LockTest {
 protected:
  LockedRoom& Room(int64_t price = 1000) {
    // The price and the save key are set within the batch, because the room reads its saved price
    // when it starts.
    LockedRoom& room = Lock<LockedRoom>("room", [&](LockedRoom& r) {
      r.originalPrice2 = Price::Absolute(price);
      r.saveDataID = "kitchenRoom";
      r.pelwickEventId = "kitchen";
      r.text = floor.world.CreateObject("label").AddComponent<WorldLabel>();
      r.dropAreaRenderer = floor.world.CreateObject("fill").AddComponent<MeshRenderer>();
      r.gameObject().AddComponent<BoxCollider>().isTrigger = true;
      parts["label"] = r.text->gameObject();
      parts["fill"] = r.dropAreaRenderer->gameObject();
    });
    floor.world.Frame(FloorWorld::kFrame);
    return room;
  }
  std::string Label() { return parts["label"]->GetComponent<WorldLabel>()->text; }
  float Fill() { return parts["fill"]->GetComponent<MeshRenderer>()->material.value; }
};

TEST_F(LockedRoomTest, PayingTheLastUnitOpensTheRoomOnceWithOneBuyEvent) {
  LockedRoom& room = Room(100);
  int roomEvents = 0, tutorial = 0;
  // The comparison adds 1 only when the event carries this very room, so an event for another
  // object would leave the count at 0.
  Hub::on(HubEvent::LockedRoomUnlocked,
          HubListener(nullptr, 4, [&](const HubPayload& p) { roomEvents += PayloadObject<LockedRoom>(p) == &room; }));
  room.AddTutorialEventListener([&] { ++tutorial; });
  // The wait keeps a player who already stands there from paying at once; 0.75 s later payment is
  // accepted.
  EXPECT_FALSE(room.CanPay());  // the trigger waits after enabling
  floor.Run(0.75);
  EXPECT_TRUE(room.CanPay());
  for (int i = 0; i < 10; ++i) room.Pay(10);
  // Ten payments of 10 use up the price of 100, and the 0 is saved with the last one, before any
  // part of the reveal has run.
  EXPECT_EQ(*GameSaver::Instance()->GetData("kitchenRoom"), "0");
  // Money already flying when the price reaches 0 still arrives. It must cause no second unlock,
  // buy event or warning.
  for (int i = 0; i < 3; ++i) room.Pay(4);  // still in the air
  floor.Run(3);
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(buys, std::vector<std::string>{"kitchen-Unlock"});
  EXPECT_EQ(roomEvents, 1);
  EXPECT_EQ(tutorial, 1);
  EXPECT_EQ(revealed, (std::vector<std::string>{"enableEarly", "grow", "enable"}));
  EXPECT_FALSE(floor.Warned("already unlocked"));
}

// A saved number replaces the original price, and 0 or less opens the room, with -5 kept as it is.
// Text that is no number, such as "x12", falls back to the original 2000.
TEST_F(LockedRoomTest, ASavedPriceRestoresTheRoom) {
  const struct {
    const char* saved;
    bool opens;
    int64_t price;
  } cases[] = {{"1200", false, 1200}, {"0", true, 0}, {"-5", true, -5}, {"x12", false, 2000}, {"", false, 2000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // Must come before Room(), which starts the room and so reads the save.
    GameSaver::Instance()->SetData("kitchenRoom", c.saved);
    revealed.clear();
    LockedRoom& room = Room(2000);
    floor.Run(1);
    EXPECT_EQ(room.GetCurrentPrice(), c.price);
    EXPECT_EQ(room.isUnlocked, c.opens);
    EXPECT_EQ(Shown("enable"), c.opens);
    if (!c.opens) {
      EXPECT_EQ(Label(), MoneyToString(c.price));
      // The fill shows the share already paid: 1200 left of 2000 gives 0.4, and an untouched price
      // gives 0.
      EXPECT_FLOAT_EQ(Fill(), 1.0f - static_cast<float>(c.price) / 2000.0f);
    }
    EXPECT_TRUE(buys.empty());  // a restored room is not bought again
    DestroyAll();
  }
}

// Does without the fixture because it needs two worlds, one after the other, over the same data
// directory.
TEST(LockedRoomRestart, APaidRoomOpensWithoutAnimationAfterARestart) {
  TempDir dir;
  std::filesystem::create_directories(dir.path());
  const auto scene = [&](World& world) -> LockedRoom& {
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("saver").AddComponent<GameSaver>();
    LockedRoom& room = world.CreateObject("room").AddComponent<LockedRoom>();
    room.originalPrice2 = Price::Absolute(50);
    room.saveDataID = "patioRoom";
    room.pelwickEventId = "patio";
    room.toEnable = {world.CreateObject("patio")};
    world.EndBatch();
    world.Frame(0.02);
    return room;
  };
  {
    // The inner scope destroys the first world before the second opens the same directory.
    World world{WorldConfig{.dataDir = dir.path()}};
    LockedRoom& room = scene(world);
    room.Pay(50);
    // Writes the paid price to disk, the one place from which the second world can learn of it.
    ASSERT_TRUE(GameSaver::Instance()->SaveState());
  }
  // The hub's state outlives a world, so it is reset between the two and again at the end for
  // later tests.
  Hub::ResetForTests();
  World world{WorldConfig{.dataDir = dir.path()}};
  LockedRoom& room = scene(world);
  EXPECT_TRUE(room.isUnlocked);
  // 40 frames of 0.02 s give 0.8 s, time for the skipped reveal to finish.
  for (int i = 0; i < 40; ++i) world.Frame(0.02);
  ASSERT_FALSE(room.toEnable.empty());
  ASSERT_TRUE(room.toEnable[0]);
  EXPECT_TRUE(room.toEnable[0]->activeSelf());
  Hub::ResetForTests();
}

// Levels 0..3 at 0, 10, 30, 60 experience.
class ExperienceLockTest : public LockTest {
 protected:
  // The base set-up comes first because it creates the GameSaver, which has to exist before the
  // stats are initialised below.
  void SetUp() override {
    LockTest::SetUp();
    floor.world.BeginBatch();
    floor.world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(floor.world);
    auto& game = floor.world.CreateObject("game").AddComponent<GameHandler>();
    stats->saveDataId = "testLevels";
    game.commonLevelStats = stats;
    experience = &floor.world.CreateObject("xp").AddComponent<ExperienceManager>();
    // The row number is the level, so 30 experience means level 2. The titles join name and need,
    // as in "Chef60", while the main title stays "Chef".
    const std::pair<const char*, int> rows[] = {{"Cook", 0}, {"Cook", 10}, {"Chef", 30}, {"Chef", 60}};
    for (const auto& [title, need] : rows) {
      ExperienceData d;
      d.mainTitle = title;
      d.title = std::string(title) + std::to_string(need);
      d.experienceNeeded = need;
      experience->experienceData.push_back(d);
    }
    floor.world.EndBatch();
    stats->Initialize();
    Hub::on(HubEvent::ExperienceLockUnlocked, HubListener(nullptr, 3, [this](const HubPayload&) { ++xpUnlocks; }));
    floor.world.Frame(FloorWorld::kFrame);
  }
  ExperienceLock& XpLock(int32_t level) {
    ExperienceLock& lock = Lock<ExperienceLock>("xpLock");
    // Set after the batch but before the next frame, in which a lock whose level is already
    // reached opens.
    lock.levelToUnlock = level;
    floor.world.Frame(FloorWorld::kFrame);
    return lock;
  }
  std::shared_ptr<CommonLevelStats> stats = std::make_shared<CommonLevelStats>();
  ExperienceManager* experience = nullptr;
  int xpUnlocks = 0;
};

TEST_F(ExperienceLockTest, ALevelAlreadyReachedOpensAtOnceAndALowerOneStaysLocked) {
  experience->AddExperience(30);  // level 2
  for (const auto& [level, opens] : {std::pair{1, true}, {2, true}, {3, false}}) {
    SCOPED_TRACE(level);
    // Reset for each case, since the hub listener from SetUp goes on counting over the whole loop.
    xpUnlocks = 0;
    ExperienceLock& lock = XpLock(level);
    EXPECT_EQ(lock.isUnlocked, opens);
    EXPECT_EQ(Shown("grow"), opens);  // the skipped reveal shows the grown parts at once
    floor.Run(1);
    EXPECT_EQ(xpUnlocks, opens ? 1 : 0);
    DestroyAll();
  }
}

TEST_F(ExperienceLockTest, ALevelUpOpensTheLockOnlyAfterTheLevelUpScreenCloses) {
  XpLock(1);
  // 12 experience passes the 10 needed for level 1, the level this lock waits for.
  experience->AddExperience(12);
  Hub::emit(HubEvent::LevelUpStart, int32_t{1});
  // The unlock is announced when the level-up starts; the reveal is what waits.
  EXPECT_EQ(xpUnlocks, 1);
  floor.Run(2);
  EXPECT_TRUE(Shown("destroyEarly"));  // held while the level-up runs
  // The usual 0.5 s delay counts from here and not from the unlock: the early part is still there
  // after 0.45 s and gone after 0.55 s.
  Hub::emit(HubEvent::LevelUpEnd);
  floor.Run(0.45);
  EXPECT_TRUE(Shown("destroyEarly"));
  floor.Run(0.1);
  EXPECT_TRUE(Gone("destroyEarly"));
  floor.Run(1.5);
  EXPECT_TRUE(Shown("enable"));
  // A further level-up must not announce a lock that is already open.
  Hub::emit(HubEvent::LevelUpStart, int32_t{2});
  EXPECT_EQ(xpUnlocks, 1);
}

// Level 3 is the fourth row, shown to players as level 4. Its main title is "Chef" and its full
// title "Chef60"; the dash replaces the space before the number.
TEST_F(ExperienceLockTest, TheLockIconNamesTheTitleAndTheLevelCountedFromOne) {
  for (const auto& [dash, mainTitle, expected] : {std::tuple{false, true, "Chef (Level 4)"},
                                                  {true, true, "Chef (Level-4)"},
                                                  {false, false, "Chef60 (Level 4)"}}) {
    floor.world.BeginBatch();
    LockIcon& icon = floor.world.CreateObject("icon").AddComponent<LockIcon>();
    icon.levelToUnlock = 3;
    icon.useDash = dash;
    icon.useMainTitle = mainTitle;
    icon.levelNeededText = floor.world.CreateObject("iconLabel").AddComponent<WorldLabel>();
    floor.world.EndBatch();
    floor.world.Frame(FloorWorld::kFrame);
    EXPECT_EQ(icon.levelNeededText->text, expected);
  }
}

}  // namespace
}  // namespace ps
