/*
 * Fills, collects and doubles a tip jar in a simulated scene and checks its content, its sign and
 * pads, the saved text and the wallet. JarBuilder returns a function that builds the jar with its
 * pool, models and pads; passing it to scene.Open or scene.Continue points jar at the new object,
 * so a test touches jar only afterwards. The tests call the jar's methods directly and let time
 * run with scene.Seconds or scene.Frames, because most effects come later than the call.
 */
#include "floor/tip_jar.h"

#include <gtest/gtest.h>

#include "engine/feedback/feedback_player.h"
#include "floor/enter_zone.h"
#include "floor/piece_exploder.h"
#include "money_scene.h"

namespace ps {
namespace {

class TipJarTest : public ::testing::Test {
 protected:
  MoneyScene::Builder JarBuilder(int64_t max, int64_t minForRV = 100, int showFrom = 0) {
    // The limits are captured by value, so the returned function stays valid after JarBuilder has
    // ended. The fixture is captured by pointer, which lets each run replace jar and drop the one
    // from the scene before.
    return [=, this](World& w) {
      GameObject& j = w.CreateObject("jar");
      j.transform().SetPosition({-4, 0, 0});
      j.AddComponent<BoxCollider>().isTrigger = true;
      auto& pool = w.CreateObject("jarPool").AddComponent<ObjectPooler>();
      pool.objectToPool = BarePieceTemplate();
      GameObject& model = w.CreateObject("model", &j.transform());
      GameObject& models = w.CreateObject("moneyModels", &model.transform());
      for (int i = 0; i < 4; ++i) w.CreateObject("bills", &models.transform());
      jar = &j.AddComponent<TipJar>();
      jar->pooler = &pool;
      jar->jarModel = &model.transform();
      jar->jarModelsRoot = &model.transform();
      jar->moneyModelsRoot = &models.transform();
      jar->maxedSign = &w.CreateObject("full", &j.transform());
      jar->rvZone = &w.CreateObject("rvPad");
      GameObject& pad = w.CreateObject("collectPad");
      pad.AddComponent<BoxCollider>().isTrigger = true;
      auto& zone = pad.AddComponent<EnterZone>();
      zone.targetObject = &j;
      jar->collectEnterZone = &zone;
      jar->maxMoneyInJar = Reward::Absolute(max);
      // With nothing added per level, max alone is the limit that the tests calculate with.
      jar->maxMoneyInJarPerLevel = Reward::Absolute(0);
      jar->minValueForRV = Reward::Absolute(minForRV);
      jar->showRVFromLevel = showFrom;
      jar->pieceExploderTemplate = Template{"jarPieces", [](GameObject& g) {
                                              auto& e = g.AddComponent<PieceExploder>();
                                              GameObject& parts = g.world().CreateObject("parts", &g.transform());
                                              for (int i = 0; i < 3; ++i)
                                                g.world().CreateObject("shard", &parts.transform());
                                              e.piecesRoot = &parts;
                                            }};
    };
  }
  // Counts the flying pieces of a collection by comparing each Money's pooler with the jar's own,
  // so money from another pool in the scene is left out.
  int ShowerPieces() {
    int n = 0;
    for (Money* m : scene.world->FindObjectsOfType<Money>())
      if (m->pooler.Get() == jar->pooler.Get()) ++n;
    return n;
  }
  MoneyScene scene;
  TipJar* jar = nullptr;
};

TEST_F(TipJarTest, TipsStopAtTheMaximumAndTheSignShows) {
  scene.Open(0, JarBuilder(1000));
  jar->AddValue(950, false);
  EXPECT_FALSE(jar->maxedSign->activeSelf());
  // Only 50 of these 100 fit: 950 + 50 reaches the maximum of 1000 and the rest is dropped. The
  // second throw meets a full jar and adds nothing, yet its pieces must return to the pool as
  // well, which the count of active objects shows.
  jar->ThrowMoney({0, 1, 0}, 100);
  scene.Seconds(0.6);
  EXPECT_EQ(jar->moneyInJar, 1000);
  EXPECT_TRUE(jar->maxedSign->activeSelf());
  jar->ThrowMoney({0, 1, 0}, 100);
  scene.Seconds(0.6);
  EXPECT_EQ(jar->moneyInJar, 1000);
  EXPECT_EQ(scene.Saved("TipJar"), "1000");
  EXPECT_EQ(jar->pooler->activeObjects, 0);
  jar->AddValue(int64_t{INT64_MAX}, true);  // overload saturates instead of wrapping
  EXPECT_EQ(jar->moneyInJar, INT64_MAX);
}

// The wallet starts at 70. At 0.45 s after the collection the jar is empty but the wallet is
// unchanged; at 1.45 s it holds 70 + 400 = 470; at 3.45 s the jar is whole again and gives its 30,
// which makes 500.
TEST_F(TipJarTest, CollectingBurstsTheJarAndTheWalletGetsTheContentASecondLater) {
  scene.Open(70, JarBuilder(1000));
  jar->AddValue(400, false);
  scene.Seconds(3.1);  // the cooldown counts from the start of the game
  jar->OnEnter();
  EXPECT_EQ(jar->lastCollected, scene.world->time().time);
  scene.Seconds(0.45);  // the squeeze
  EXPECT_EQ(jar->moneyInJar, 0);
  EXPECT_EQ(scene.Saved("TipJar"), "0");
  // The pad stays on the floor, switched off until there is something to take again.
  EXPECT_TRUE(jar->collectEnterZone->gameObject().activeSelf());
  EXPECT_FALSE(jar->collectEnterZone->IsEnabled());
  EXPECT_EQ(ShowerPieces(), 20);  // 400 of 0.8 x 1000: half the shower
  EXPECT_EQ(scene.StoredMoney(), 70);
  // Tips that arrive while the jar is burst stay in it for the next collection. They must not slip
  // into the payment still under way, so the wallet reads 470 and not 500 below.
  jar->AddValue(30, false);
  jar->OnEnter();  // within the cooldown: ignored
  scene.Seconds(1);
  EXPECT_EQ(scene.StoredMoney(), 470);
  EXPECT_EQ(jar->moneyInJar, 30);
  EXPECT_TRUE(jar->exploding);
  scene.Seconds(2);
  EXPECT_FALSE(jar->exploding) << "the jar grows back after the cooldown";
  EXPECT_TRUE(jar->jarModel->gameObject().activeSelf());
  jar->OnEnter();
  scene.Seconds(1.5);
  EXPECT_EQ(scene.StoredMoney(), 500);
}

TEST_F(TipJarTest, ASingleCoinStillMakesOnePieceFly) {
  scene.Open(0, JarBuilder(1000));
  jar->AddValue(1, false);
  scene.Seconds(3.1);
  jar->OnEnter();
  scene.Seconds(0.45);
  // By the measure of the test above, where 400 gives 20 pieces, one coin would be worth 0.05 of a
  // piece. A collection with any content must still show something, hence one piece.
  EXPECT_EQ(ShowerPieces(), 1);
}

TEST_F(TipJarTest, TheRewardedPadShowsForAFilledJarWithinItsMaximum) {
  struct Case {
    int showFrom;
    int64_t content;
    bool shown;
  };
  // The first row has enough money but asks for a higher level than the scene has. The others test
  // the range of content, whose two ends belong to it: 99 is too little, while 100 and 1000 both
  // show the pad.
  const Case cases[] = {{1, 500, false}, {0, 99, false}, {0, 100, true}, {0, 1000, true}};
  for (const Case& c : cases) {
    scene.Open(0, JarBuilder(1000, 100, c.showFrom));
    jar->AddValue(c.content, false);
    EXPECT_EQ(jar->rvZone->activeSelf(), c.shown) << c.showFrom << " " << c.content;
  }
}

TEST_F(TipJarTest, DoublingAddsEqualPortionsEveryFrameAndHidesThePadAboveTheMaximum) {
  scene.Open(0, JarBuilder(1000));
  jar->AddValue(1000, false);
  ASSERT_TRUE(jar->rvZone->activeSelf());
  jar->OnRVEnter();
  // Runs through most of the wait before the first portion, so that the recording below starts
  // with the jar still at, or one portion above, 1000.
  scene.Seconds(0.7);
  std::vector<int64_t> steps;
  int64_t last = jar->moneyInJar;
  for (int f = 0; f < 60; ++f) {
    scene.Frames(1);
    // Frames without a change are not recorded, so the idle frames before the first and after the
    // last portion add no zeros. The 60 frames leave room for all 44 portions.
    if (jar->moneyInJar != last) steps.push_back(jar->moneyInJar - last);
    last = jar->moneyInJar;
  }
  EXPECT_EQ(jar->moneyInJar, 2000);
  ASSERT_FALSE(steps.empty());
  // The added 1000 is split into 43 portions of 23, which make 989, and a last one of 11 for the
  // remainder, so the sum is exact.
  std::vector<int64_t> expected(43, 23);
  expected.push_back(11);
  // The first portion may fall in the frame the wait ends, before the steps were recorded.
  if (steps.size() == expected.size() - 1) expected.erase(expected.begin());
  EXPECT_EQ(steps, expected);
  EXPECT_FALSE(jar->rvZone->activeSelf());
}

TEST_F(TipJarTest, ASavedContentThatIsNotANumberCountsAsAbsent) {
  const std::pair<std::string, int64_t> cases[] = {{"1250", 1250}, {"12abc", 7}, {"abc", 7}, {"", 7}, {" 12", 7}};
  for (const auto& [text, expected] : cases) {
    // The whole text has to be a number: trailing letters, an empty text and even a leading blank
    // give no value. The 7 merely makes the missing value visible, as no valid row expects it.
    EXPECT_EQ(TipJar::ParseContent(text).value_or(7), expected) << text;
  }
  scene.Open(0, JarBuilder(1000));
  GameSaver::Instance()->SetData("TipJar", "NaN");
  scene.Continue([this](World& w) {
    JarBuilder(1000)(w);
    // Set after JarBuilder has run, because that call creates the jar. The unreadable saved text
    // then leaves this starting amount in force.
    jar->initialMoneyInJar = 55;
  });
  EXPECT_EQ(jar->moneyInJar, 55);
}

TEST_F(TipJarTest, WithoutTheRewardedOfferTheJarIsEmptiedByWalkingIntoIt) {
  for (const bool noRV : {false, true}) {
    SCOPED_TRACE(noRV);
    scene.Open(0, [this, noRV](World& w) {
      JarBuilder(1000)(w);
      auto& data = *w.Find("data")->GetComponent<DataHandler>();
      data.buildSettings = std::make_shared<BuildSettingsSO>();
      // The switch is set while the world is being built, not on a running jar. It decides between
      // two ways of emptying: the collider on the jar itself with it, the separate pad without it.
      data.buildSettings->noTipJarRV = noRV;
    });
    scene.Seconds(1.6);
    EXPECT_EQ(jar->fastCollectCollider->enabled(), noRV);
    EXPECT_EQ(jar->collectEnterZone->IsEnabled(), !noRV);
    jar->AddValue(10, false);
    EXPECT_EQ(jar->collectEnterZone->IsEnabled(), !noRV);
    EXPECT_TRUE(jar->collectEnterZone->gameObject().activeSelf());
  }
}

// A collection plays one of the jar's two pick-up feedbacks: the older one only under its build switch.
TEST_F(TipJarTest, ACollectionPlaysTheOlderFeedbackOnlyUnderItsSwitch) {
  for (const bool old : {false, true}) {
    SCOPED_TRACE(old);
    int playedV1 = 0, playedV2 = 0;
    scene.Open(0, [&, this](World& w) {
      JarBuilder(1000)(w);
      w.Find("data")->GetComponent<DataHandler>()->buildSettings->useOldTipjarFeedback = old;
      const auto feedback = [&w](const char* name, int& played) {
        auto& player = w.CreateObject(name).AddComponent<FeedbackPlayer>();
        // The entry does nothing but count, through a reference to the caller's counter, so each
        // player reports how often it was started.
        player.entries.push_back({.action = ParticlesFeedback{.play = [&played] { ++played; }}});
        return Ref<FeedbackPlayer>(player);
      };
      jar->moneyPickupFeedBackV1 = feedback("pickUpV1", playedV1);
      jar->moneyPickupFeedBackV2 = feedback("pickUpV2", playedV2);
    });
    jar->AddValue(400, false);
    scene.Seconds(3.1);  // past the cooldown, which counts from the start of the game
    jar->OnEnter();
    scene.Seconds(0.1);
    EXPECT_EQ(playedV1, old ? 1 : 0);
    EXPECT_EQ(playedV2, old ? 0 : 1);
  }
}

}  // namespace
}  // namespace ps
