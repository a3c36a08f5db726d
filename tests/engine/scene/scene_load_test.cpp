#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"

namespace ps {
namespace {

// Counts how many of the scene's other objects still stand when it is told the scene ends.
struct LastSaver : Component {
  std::vector<Ref<GameObject>>* others = nullptr;
  int* standing = nullptr;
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
  for (const auto& o : objects) EXPECT_FALSE(o);
  EXPECT_NE(world.Find("b-thing"), nullptr);
}

TEST_F(SceneLoadTest, PersistentObjectsSurviveAndAsyncLoadsWaitForActivation) {
  world.OpenSceneNow("A");
  int awakes = 0;
  GameObject& keeper = world.CreateObject("keeper");
  keeper.AddComponent<Persistent>(&awakes);
  world.DontDestroyOnLoad(keeper);
  Ref<GameObject> keep(keeper);

  auto load = world.LoadSceneAsync("B");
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
  EXPECT_EQ(awakes, 1);
}

TEST_F(SceneLoadTest, ShutdownTellsEveryComponentBeforeDestroyingAny) {
  struct Quitter : Component {
    std::vector<std::string>* log = nullptr;
    void OnApplicationQuit() override { log->push_back("quit"); }
    void OnDestroy() override { log->push_back("destroy"); }
  };
  std::vector<std::string> log;
  for (int i = 0; i < 2; ++i) world.CreateObject("q").AddComponent<Quitter>().log = &log;
  world.Shutdown();
  EXPECT_EQ(log, (std::vector<std::string>{"quit", "quit", "destroy", "destroy"}));
}

}  // namespace
}  // namespace ps
