/*
 * Runs the facade in hand-built scenes against a scripted back end and checks both directions:
 * service events that come in through the static RXP events, and mission reports and analytics
 * that go out. Tests that need data or listeners in place before the facade starts build their own
 * world and set these up inside the scene's builder; the others call Open. The service events and
 * the surviving facade outlast a scene, so the tests with two scenes count subscriptions as well
 * as calls. What reaches the hub is read from the timeline, what reaches the services from the
 * back end's records.
 */
#include "ads/pelwick_handler.h"

#include "ads/ads_test_scene.h"

namespace ps {
namespace {

using PelwickHandlerTest = AdsSceneTest;

TEST_F(PelwickHandlerTest, ReadinessListenersKeepDuplicatesAndHearTheStartOnce) {
  world = std::make_unique<World>(WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  std::vector<bool> heard;
  const auto listener = [&heard](bool ready) { heard.push_back(ready); };
  // The listeners are added while the scene is being built, before its first frame, so that they
  // are in place when the facade announces the readiness at start.
  world->RegisterScene("Restaurant", [&](World& w) {
    Build(w, {});
    facade->AddRewardedReadyListener(listener);
    facade->AddRewardedReadyListener(listener);
  });
  world->OpenSceneNow("Restaurant");
  for (int i = 0; i < 3; ++i) world->Frame(0.02);
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));  // each listener once, with the readiness at start

  RXPRewardedAds::ReadyEvent().Invoke(false);
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false}));

  // Disabling must unsubscribe: the event raised next would otherwise add two more entries to the
  // four already heard.
  PelwickHandler::Instance()->SetEnabled(false);  // a disabled facade hears no readiness
  RXPRewardedAds::ReadyEvent().Invoke(true);
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(PelwickHandlerTest, TheBannerIsShownAtStartAndItsHeightGoesToTheHub) {
  world = std::make_unique<World>(WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  world->RegisterScene("Restaurant", [this](World& w) {
    Build(w, {});
    // Set inside the builder, because the facade reads the flag at its start to decide on showing
    // the banner.
    store->SetData(DataType::BannerAds, true);
  });
  world->OpenSceneNow("Restaurant");
  world->Frame(0.02);
  EXPECT_EQ(backend.bannerShows, 1);

  backend.bannerHeight = 50;
  // The getter asks the back end directly. The hub hears of a height only through the status event
  // raised next.
  EXPECT_EQ(PelwickHandler::Instance()->GetBannerHeight(), 50);
  RXPBanners::StatusEvent().Invoke(50);
  RXPInterstitials::ReadyEvent().Invoke(false);  // only a loaded interstitial is announced
  RXPInterstitials::ReadyEvent().Invoke(true);
  EXPECT_EQ(timeline, (Timeline{"banner:50", "interstitialReady"}));
}

TEST_F(PelwickHandlerTest, MissionNumbersFollowTheGlobalLevelOverALevelUp) {
  Open({});
  // Six frames of 0.1 make 0.6 seconds, just past the delay of the start report. A new game has
  // level 0, which is reported as mission 1.
  for (int i = 0; i < 6; ++i) world->Frame(0.1);  // the start report, half a second in
  EXPECT_EQ(backend.missionsStarted, (std::vector<int32_t>{1}));

  PelwickHandler& facade = *PelwickHandler::Instance();
  data().SetData(DataType::GlobalLevel, 6);
  // Mission numbers are the global level plus one, so level 6 is mission 7.
  EXPECT_EQ(facade.GetPelwickLevel(), 7);
  data().SetData(DataType::GlobalLevel, 7);  // the level-up raises the level as it starts
  // Between two missions the number is the level itself. The level has already gone from 6 to 7,
  // and adding one now would end mission 8 although mission 7 was the one played. MissionStarted
  // clears the state, and 7 + 1 gives 8.
  facade.MissionComplete();
  EXPECT_TRUE(facade.betweenMissions);
  EXPECT_EQ(facade.GetPelwickLevel(), 7);
  facade.MissionStarted();
  EXPECT_EQ(facade.GetPelwickLevel(), 8);
  // Completes and starts in one call, which brings the completions to two. The stored level is not
  // touched, so mission 8 is reported again.
  facade.GlobalLevelUp();
  EXPECT_EQ(backend.missionsStarted, (std::vector<int32_t>{1, 8, 8}));
  EXPECT_EQ(backend.missionsCompleted, 2);

  backend.reportsThrow = true;  // a failing service is logged and the game goes on
  facade.GlobalLevelUp();
  // One line each for the failed completion and the failed start: the first exception must not
  // keep the second report from being tried.
  EXPECT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].rfind("PelwickHandler: ", 0), 0u);
}

// The scene's game object reports level-ups as missions and relays readiness to the hub, once per scene start.
TEST_F(PelwickHandlerTest, TheSceneWiresLevelUpsTheFirstOpeningAndTheReadinessRelay) {
  world = std::make_unique<World>(WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  world->RegisterScene("Bakery", [this](World& w) { Build(w, {.globalLevel = 6}); });
  world->RegisterScene("Sushi", [this](World& w) { Build(w, {}); });
  world->OpenSceneNow("Bakery");
  world->Frame(0.02);
  // Opening the restaurant raises the level from 6 to 7 and counts as a finished mission, so the
  // next one started is 7 + 1 = 8.
  EXPECT_EQ(data().GetInt(DataType::GlobalLevel), 7);  // the restaurant's first opening
  EXPECT_EQ(backend.missionsCompleted, 1);
  EXPECT_EQ(backend.missionsStarted, std::vector<int32_t>{8});

  // The events alone drive the reports. The stored level stays 7 here, which is why mission 8 is
  // started a second time.
  Hub::emit(HubEvent::LevelUpStart, int32_t{3});
  EXPECT_TRUE(facade->betweenMissions);
  Hub::emit(HubEvent::LevelUpEnd);
  EXPECT_FALSE(facade->betweenMissions);
  EXPECT_EQ(backend.missionsStarted, (std::vector<int32_t>{8, 8}));

  world->LoadScene("Sushi");
  for (int i = 0; i < 2; ++i) world->Frame(0.02);
  // Drops what the scene starts themselves put on the timeline, so that only the event raised next
  // is counted.
  timeline.clear();
  RXPRewardedAds::ReadyEvent().Invoke(false);
  // The facade lives on from the first scene and keeps that scene's relay in its listener list;
  // the second scene adds its own, so one event is passed on twice.
  EXPECT_EQ(timeline, (Timeline{"rewardedReady:0", "rewardedReady:0"}));  // one relay per scene started
}

TEST_F(PelwickHandlerTest, BuyAndCustomEventsCarryTheMissionAndTheStoredScene) {
  Open({});
  data().SetData(DataType::GlobalLevel, 2);
  data().SetData(DataType::LastOpenedScene, "Bakery");
  // Both totals are beyond the 32-bit limit of 2,147,483,647, so a narrower type anywhere on the
  // way would change them.
  data().SetData(DataType::TotalMoneyCollected, int64_t{5'000'000'000});
  data().SetData(DataType::TotalMoneyCollectedWithExp, int64_t{6'000'000'000});
  PelwickHandler& facade = *PelwickHandler::Instance();
  facade.SendBuyEvent("Oven-Unlock");
  AnalyticsParameters pairs;
  pairs.Set("orders", 3);
  facade.SendCustomEvent("deliveryEnded", pairs);
  facade.SendCustomEvent("deliveryEnded");

  ASSERT_EQ(backend.events.size(), 3u);
  const auto& buy = backend.events[0];
  // The upgrade type is the stored scene, a hyphen and the name passed in, and the mission is the
  // stored level 2 plus one.
  EXPECT_EQ(buy.targets, 4);
  EXPECT_EQ(buy.name, "upgradePurchased");
  EXPECT_EQ(buy.parameters.ToString(),
            "missionID=3, upgradeType=Bakery-Oven-Unlock, totalEarning=5000000000, totalEarningWithExp=6000000000");
  // Checks the stored type too, which the printed text above does not show.
  EXPECT_EQ(std::get<int64_t>(*buy.parameters.Find("totalEarning")), 5'000'000'000);
  // The mission goes in ahead of the caller's own pairs, and is sent even when there are none.
  EXPECT_EQ(backend.events[1].parameters.ToString(), "missionID=3, orders=3");
  EXPECT_EQ(backend.events[2].parameters.ToString(), "missionID=3");
}

TEST_F(PelwickHandlerTest, APrivacyButtonOnlyForAnsweredConsent) {
  Open({});
  const std::pair<ConsentType, bool> cases[] = {{ConsentType::UA, false},
                                                {ConsentType::NPA, true},
                                                {ConsentType::PA, true},
                                                {ConsentType::NE, false},
                                                {ConsentType::UNKNOWN, false}};
  for (const auto& [consent, shown] : cases) {
    // Changed after the scene has started, so the facade has to ask for the consent at each call
    // and not keep an earlier answer.
    backend.consent = consent;
    EXPECT_EQ(PelwickHandler::Instance()->ShouldShowPrivacySettings(), shown) << static_cast<int>(consent);
  }
}

// The facade of the first scene survives the next one; the next scene's copy goes without subscribing.
TEST_F(PelwickHandlerTest, ALaterCopyDestroysItselfAndNeverHearsTheServices) {
  world = std::make_unique<World>(WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  world->RegisterScene("Loading", [this](World& w) { Build(w, {}); });
  world->RegisterScene("Restaurant", [this](World& w) { Build(w, {}); });
  world->OpenSceneNow("Loading");
  world->Frame(0.02);
  PelwickHandler* first = PelwickHandler::Instance();
  world->LoadScene("Restaurant");
  world->Frame(0.02);  // the new scene is built; its copy of the facade goes at the end of the next frame

  EXPECT_EQ(PelwickHandler::Instance(), first);
  EXPECT_EQ(backend.setups, 1);
  // The copy still exists at this moment. A count of 1 shows that it never subscribed, and not
  // merely that it unsubscribed when it was destroyed.
  EXPECT_EQ(RXPBanners::StatusEvent().size(), 1u);
  EXPECT_EQ(RXPInterstitials::ReadyEvent().size(), 1u);
  std::vector<int32_t> heights;  // the new scene's probe starts only next frame: hear the hub here
  Hub::on(HubEvent::BannerHeightChanged,
          HubListener(nullptr, 1, [&heights](const HubPayload& p) { heights.push_back(PayloadAs<int32_t>(p)); }));
  RXPBanners::StatusEvent().Invoke(90);
  EXPECT_EQ(heights, std::vector<int32_t>{90});  // raised once, on the new scene's hub

  for (int i = 0; i < 2; ++i) world->Frame(0.02);
  EXPECT_EQ(world->FindObjectsOfType<PelwickHandler>().size(), 1u);
  EXPECT_EQ(RXPRewardedAds::ReadyEvent().size(), 1u);
}

TEST_F(PelwickHandlerTest, OffThePhoneTheFacadeStaysQuietButStillPassesCallsThrough) {
  Open({.useAlways = false});
  // The same six frames that bring the start report on the phone; here they must bring none.
  for (int i = 0; i < 6; ++i) world->Frame(0.1);
  EXPECT_EQ(backend.setups, 0);
  EXPECT_TRUE(backend.missionsStarted.empty());
  EXPECT_EQ(RXPBanners::StatusEvent().size(), 0u);
  EXPECT_EQ(RXPRewardedAds::ReadyEvent().size(), 0u);
  // Both readiness flags are set to the opposite of the back end's defaults, so the answers below
  // can only come from the back end.
  backend.rewardedReady = false;
  EXPECT_FALSE(PelwickHandler::Instance()->IsRewardedReady());
  backend.interstitialReady = true;
  EXPECT_TRUE(PelwickHandler::Instance()->IsInterstitialReady());
}

}  // namespace
}  // namespace ps
