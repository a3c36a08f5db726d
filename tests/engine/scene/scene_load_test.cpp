/*
 * Drives a World through scene changes, failing loads, odd frame times and shutdown, and checks
 * what its components are told and in which order. The fixture registers two scenes by name, and
 * building "A" refills the fixture's vector of references and gives one component pointers to that
 * vector and to a counter. A requested scene change waits for the end of a frame, so the tests run
 * a Frame between the request and the checks on its outcome. Components report back by writing
 * through pointers into the fixture or into locals of the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/world.h"

namespace ps {
namespace {

// Counts how many of the scene's other objects still stand when it is told the scene ends.
struct LastSaver : Component {
  // Neither pointer is owned, and both must be set before the object is destroyed, because
  // OnDestroy uses them unchecked.
  std::vector<Ref<GameObject>>* others = nullptr;
  int* standing = nullptr;
  // The count starts again from 0 here, while the fixture starts it at -1, so a moment that never
  // ran can be told from one that found nothing standing.
  void OnDestroy() override {
    *standing = 0;
    for (const auto& o : *others)
      if (o) ++*standing;
  }
};

struct Persistent : Component {
  explicit Persistent(int* counter) : awakes(counter) {}
  int* awakes;
  void Awake() override { ++*awakes; }
};

class SceneLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene("A", [this](World& w) {
      auto& saver = w.CreateObject("saver").AddComponent<LastSaver>();
      saver.others = &objects;
      saver.standing = &standing;
      // References from an earlier building of the scene are dropped, so the count can't go above
      // the five made below. The saver itself is not among them.
      objects.clear();
      for (int i = 0; i < 5; ++i) objects.emplace_back(w.CreateObject("thing"));
    });
    world.RegisterScene("B", [](World& w) { w.CreateObject("b-thing"); });
  }
  World world;
  std::vector<Ref<GameObject>> objects;
  int standing = -1;
};

TEST_F(SceneLoadTest, TheLastSaveOfASceneRunsWhileAllItsObjectsStand) {
  world.OpenSceneNow("A");
  world.Frame(0.016);
  world.LoadScene("B");
  EXPECT_EQ(world.activeScene(), "A");  // takes effect at the end of the frame
  world.Frame(0.016);
  EXPECT_EQ(world.activeScene(), "B");
  EXPECT_EQ(standing, 5);
  // The same references that counted as standing during OnDestroy must read as empty once the
  // change is over.
  for (const auto& o : objects) EXPECT_FALSE(o);
  EXPECT_NE(world.Find("b-thing"), nullptr);
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveAndAsyncLoadsWaitForActivation) {
  world.OpenSceneNow("A");
  int awakes = 0;
  GameObject& keeper = world.CreateObject("keeper");
  keeper.AddComponent<Persistent>(&awakes);
  // The keeper is made while "A" is open and would go with that scene without this call.
  world.DontDestroyOnLoad(keeper);
  Ref<GameObject> keep(keeper);

  auto load = world.LoadSceneAsync("B");
  // Set before the first frame, so that no frame can activate the scene early. Progress then rests
  // at 0.9 however many frames pass.
  load->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) world.Frame(0.016);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(world.activeScene(), "A");
  load->allowSceneActivation = true;
  world.Frame(0.016);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(world.activeScene(), "B");
  EXPECT_TRUE(keep);
  // Surviving the change must not wake the component a second time.
  EXPECT_EQ(awakes, 1);
}

TEST_F(SceneLoadTest, AScenesThatCannotBeBuiltAreReportedAndItsLoadIsNeverDone) {
  // The builder throws after it has made an object, so the failure comes in the middle of the
  // building, and the exception is expected to reach the caller of OpenSceneNow.
  world.RegisterScene("Broken", [](World& w) {
    w.CreateObject("half");
    throw std::runtime_error("models/table.json: cannot read");
  });
  EXPECT_THROW(world.OpenSceneNow("Broken"), std::runtime_error);
  EXPECT_THROW(world.OpenSceneNow("Nowhere"), std::runtime_error);
  // An asynchronous load does not throw for an unknown name. It reports through failed() and
  // isDone() stays false, so code that waits for isDone() alone would wait for ever.
  auto load = world.LoadSceneAsync("Nowhere");
  for (int i = 0; i < 4; ++i) world.Frame(0.016);
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(load->failed());
}

TEST_F(SceneLoadTest, FrameTimesAndTimeScalesThatAreNotNumbersCountAsNone) {
  // One NaN added to the running time would make it NaN for good. This frame must add 0 and the
  // infinite scale must leave the scale at 1, so the next frame brings the time to 0 + 0.05 * 1.
  world.Frame(std::nan(""));
  world.SetTimeScale(std::numeric_limits<float>::infinity());
  world.Frame(0.05);
  EXPECT_TRUE(std::isfinite(world.time().time));
  EXPECT_NEAR(world.time().time, 0.05, 1e-6);
}

TEST_F(SceneLoadTest, ShutdownTellsEveryComponentBeforeDestroyingAny) {
  struct Quitter : Component {
    std::vector<std::string>* log = nullptr;
    void OnApplicationQuit() override { log->push_back("quit"); }
    void OnSceneClosing() override { log->push_back("closing"); }
    void OnDestroy() override { log->push_back("destroy"); }
  };
  std::vector<std::string> log;
  for (int i = 0; i < 2; ++i) world.CreateObject("q").AddComponent<Quitter>().log = &log;
  world.Shutdown();
  // The second call must add nothing: the log is compared whole and holds six entries, three for
  // each of the two objects.
  world.Shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"quit", "quit", "closing", "closing", "destroy", "destroy"}));
}

// Writes down every moment of the scene's end, by name.
struct Closer : Component {
  Closer(std::vector<std::string>* log, std::string name, int order) : log(log), name(std::move(name)), order(order) {}
  std::vector<std::string>* log;
  std::string name;
  int order;
  // The expected log shows the effect: closing runs from the highest order to the lowest, 100
  // first and -700 last.
  int ExecutionOrder() const override { return order; }
  void OnSceneClosing() override { log->push_back(name + " closing"); }
  void OnDisable() override { log->push_back(name + " disable"); }
};

// A scene's last moment comes before the teardown, whose deepest objects go first: a component there still
// finds the whole scene standing and enabled. The last to run close first, persistent and inactive objects
// are not told (the end tells what was kept), and the next scene change tells the next scene's objects only.
TEST_F(SceneLoadTest, AClosingSceneTellsEachOfItsLiveComponentsOnceBeforeAnyIsDisabled) {
  std::vector<std::string> log;
  world.RegisterScene("Closing", [&log](World& w) {
    GameObject& room = w.CreateObject("room");
    GameObject& shelf = w.CreateObject("shelf", &room.transform());
    // The pad hangs two levels below the room, which makes its object the deepest of the scene and
    // so the first to be torn down.
    w.CreateObject("pad", &shelf.transform()).AddComponent<Closer>(&log, "pad", 0);
    w.CreateObject("game").AddComponent<Closer>(&log, "game", -700);
    w.CreateObject("late").AddComponent<Closer>(&log, "late", 100);
    w.CreateObject("hud").AddComponent<Closer>(&log, "hud", 0);
    GameObject& off = w.CreateObject("off");
    off.AddComponent<Closer>(&log, "off", 0);
    // Switched off while the scene is still being built. The expected log holds no line from it,
    // not even a disable.
    off.SetActive(false);
    GameObject& kept = w.CreateObject("kept");
    kept.AddComponent<Closer>(&log, "kept", 0);
    w.DontDestroyOnLoad(kept);
  });
  world.OpenSceneNow("Closing");
  world.Frame(0.016);
  world.LoadScene("B");
  world.Frame(0.016);
  ASSERT_EQ(world.activeScene(), "B");
  // The two rounds are sorted differently. Closing goes by order, 100, 0, 0, -700, and of the two
  // equal ones the later made "hud" comes before "pad". Disabling goes by depth, "pad" first, then
  // the three root objects as they were made.
  EXPECT_EQ(log, (std::vector<std::string>{"late closing", "hud closing", "pad closing", "game closing", "pad disable",
                                           "game disable", "late disable", "hud disable"}));

  log.clear();
  world.LoadScene("A");
  world.Frame(0.016);
  // The message is evaluated on failure only, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
  // Ends the persistent object while the local log it writes to still exists.
  world.Shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"kept closing", "kept disable"})) << "the end closes what was kept";
}

}  // namespace
}  // namespace ps
