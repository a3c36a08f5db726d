/*
 * Checks when a World calls a component's moments, when a destroyed object really goes, and when
 * components on inactive objects or in templates are woken. Tracer appends its tag and the name of
 * the moment to one global list, which the tests compare with the expected order. The fixture
 * empties that list before each test, so nothing written by an earlier world is left in it.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ps {
namespace {

std::vector<std::string> g_trace;

class Tracer : public Component {
 public:
  explicit Tracer(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { g_trace.push_back(tag_ + ".Awake"); }
  void OnEnable() override { g_trace.push_back(tag_ + ".OnEnable"); }
  void Start() override { g_trace.push_back(tag_ + ".Start"); }
  void Update() override { g_trace.push_back(tag_ + ".Update"); }
  void OnDisable() override { g_trace.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { g_trace.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace.clear(); }
  World world;
};

TEST_F(WorldTest, MomentsRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
  GameObject& g = world.CreateObject("a");
  g.AddComponent<Tracer>("a");
  EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  world.Frame(0.016);
  EXPECT_EQ(g_trace.back(), "a.Update");
  // Index 2 follows the Awake and OnEnable that AddComponent ran at once; Start waits for the
  // first frame and comes before Update there.
  EXPECT_EQ(g_trace[2], "a.Start");

  Ref<GameObject> ref(g);
  // The frame is split into its two halves so that the object can be looked at between the call to
  // Destroy and the end of the frame.
  world.BeginFrame(0.016);
  world.Destroy(g);
  EXPECT_TRUE(ref);  // stands until the end of the frame
  world.EndFrame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(g_trace.back(), "a.OnDestroy");
  // Using a reference to a dead object throws instead of handing out a null pointer.
  EXPECT_THROW(ref->name(), DeadReference);
}

TEST_F(WorldTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject& parent = world.CreateObject("parent");
  // The parent is off before the child exists, so the component is added under an inactive parent
  // and its Awake is held back until the parent is switched on.
  parent.SetActive(false);
  GameObject& child = world.CreateObject("child", &parent.transform());
  child.AddComponent<Tracer>("c");
  EXPECT_TRUE(g_trace.empty());
  parent.SetActive(true);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  EXPECT_EQ(g_trace.back(), "c.OnDisable");
}

TEST_F(WorldTest, TemplatesAreWiredBeforeAnyMomentRuns) {
  struct Wired : Component {
    int* seen = nullptr;
    int value = 0;
    // If Awake ran inside AddComponent, seen would still be null here and value still 0. Reading
    // 42 proves that the whole builder ran first.
    void Awake() override { *seen = value; }
  };
  int seen = -1;
  Template t{"wired", [&](GameObject& root) {
               auto& w = root.AddComponent<Wired>();
               w.seen = &seen;
               w.value = 42;
             }};
  world.Instantiate(t);
  EXPECT_EQ(seen, 42);
}

}  // namespace
}  // namespace ps
