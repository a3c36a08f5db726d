/*
 * Drives the rewarded path of AdsHandler and compares the order of events with an expected
 * timeline. Tests build a scene with Open, which clears the timeline after its first frame, then
 * ask for a reward with Recorder, so that hub events and the answer land in one list. The scripted
 * backend notes placements and holds an advert until CloseRewarded. Where the time scale is set to
 * 0 first, the test also checks that the game runs again afterwards.
 */
#include "ads/ads_handler.h"

#include "ads/ads_test_scene.h"

namespace ps {
namespace {

using AdsHandlerTest = AdsSceneTest;

TEST_F(AdsHandlerTest, AHeldTicketIsSpentEvenWhenAnAdvertIsReady) {
  Open({.tickets = 3});
  world->SetTimeScale(0);
  AdsHandler::Instance()->UseRewarded("hire", Recorder());
  EXPECT_EQ(timeline, (Timeline{"tickets:2", "callback:1"}));  // no advert, no save, no start or end
  EXPECT_EQ(data().GetInt(DataType::AdsTickets), 2);
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_TRUE(backend.placements.empty());

  AdsHandler::Instance()->UseRewarded("hire", nullptr);  // no callback: the ticket still goes
  EXPECT_EQ(data().GetInt(DataType::AdsTickets), 1);
}

// Without a facade the start and end events still enclose the callback, so listeners get a
// matching pair, but nothing is saved.
TEST_F(AdsHandlerTest, WithoutAFacadeTheRewardIsGrantedAtOnce) {
  Open({.facade = false});
  world->SetTimeScale(0);
  AdsHandler::Instance()->UseRewarded("TipJar", Recorder());
  EXPECT_EQ(timeline, (Timeline{"start", "callback:1", "end:1"}));
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_TRUE(backend.placements.empty());
}

TEST_F(AdsHandlerTest, AnOfferGoesThroughTheHandlerOrWithoutOneIsGrantedAtOnce) {
  Open({.tickets = 1});
  AdsHandler::UseRewardedOrGrant("hire", Recorder());
  EXPECT_EQ(timeline, (Timeline{"tickets:0", "callback:1"}));  // the handler spent the ticket

  world->Destroy(AdsHandler::Instance()->gameObject());
  world->Frame(0.02);
  ASSERT_EQ(AdsHandler::Instance(), nullptr);
  timeline.clear();
  AdsHandler::UseRewardedOrGrant("hire", Recorder());
  EXPECT_EQ(timeline, (Timeline{"callback:1"}));  // no ticket, no advert
  EXPECT_TRUE(backend.placements.empty());
}

// The services close the advert later, with or without the reward; a refusal answers at once.
TEST_F(AdsHandlerTest, AShownAdvertSavesFirstAndEndsWithTheServicesAnswer) {
  struct Case {
    const char* name;
    bool refuse;
    bool earned;
    Timeline whileShowing;
    Timeline atEnd;
  };
  const Case cases[] = {
      {"watched", false, true, {"start", "save"}, {"start", "save", "callback:1", "end:1"}},
      {"closed early", false, false, {"start", "save"}, {"start", "save", "callback:0", "end:0"}},
      {"refused", true, false, {"start", "save", "callback:0", "end:0"}, {"start", "save", "callback:0", "end:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({});
    backend.refuse = c.refuse;
    world->SetTimeScale(0);
    AdsHandler::Instance()->UseRewarded("idleEarnings", Recorder());
    EXPECT_EQ(timeline, c.whileShowing);
    // The backend belongs to the fixture and keeps its placements from case to case, hence only
    // the last one is compared.
    EXPECT_EQ(backend.placements.back(), "idleEarnings");
    if (!c.refuse) {
      EXPECT_EQ(world->time().timeScale, 0);  // the game stays as it was until the advert closes
      backend.CloseRewarded(c.earned);
    }
    EXPECT_EQ(timeline, c.atEnd);
    EXPECT_EQ(world->time().timeScale, 1);
  }
}

// Readiness is settled before the flow begins: unlike a refusal, this answer comes with no start,
// save or end.
TEST_F(AdsHandlerTest, NoAdvertReadyWarnsAndAnswersFalseWithoutEvents) {
  Open({});
  backend.rewardedReady = false;
  AdsHandler::Instance()->UseRewarded("upgrade", Recorder());
  EXPECT_EQ(timeline, (Timeline{"callback:0"}));
  EXPECT_TRUE(backend.placements.empty());
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Rewarded not ready when clicked"), std::string::npos);
}

// The facade stays in the scene and only the services go, so the answer is false, where a scene
// without a facade grants the reward.
TEST_F(AdsHandlerTest, WithoutServicesTheFacadeAnswersNotReady) {
  Open({});
  RXPBridge::Install(nullptr);
  AdsHandler::Instance()->UseRewarded("missionModal", Recorder());
  EXPECT_EQ(timeline, (Timeline{"callback:0"}));
}

}  // namespace
}  // namespace ps
