// The screens the autoplayer meets and how a player gets past each: the advert card (watched to its end),
// the consent and rating prompts, the level-up, and any other screen by the way out it offers.
#include <array>
#include <string_view>

#include "autoplay/autoplayer.h"
#include "autoplay/ui_queries.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_document_component.h"
#include "floor/experience_manager.h"
#include "host/ads/local_ads.h"
#include "progression/world_portal.h"
#include "support/level_up_taps.h"
#include "ui/ads_button.h"
#include "ui/level_up_ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

constexpr double kAdvertPatience = 60;  // an advert card that will not close in this long is given up on

// Waits out the advert card's countdown and closes it, so that a rewarded advert pays.
bool WatchAdvert(Autoplayer& me, LocalAds& ads) {
  if (ads.showing() == LocalAds::Showing::None) return false;
  const bool rewarded = ads.showing() == LocalAds::Showing::Rewarded;
  const std::string placement = ads.placement();
  me.ShootScreen(rewarded ? "rewarded_advert" : "advert");
  FingerPilot& pilot = me.pilot();
  pilot.RunUntil([&] { return ads.SecondsLeft() == 0; }, kAdvertPatience);
  if (Button* close = ShownButton(ads.document().root(), "AdvertClose")) {
    pilot.Tap(*close);
    ++me.advertsWatched;
    if (!rewarded) ++me.interstitialsWatched;
    if (rewarded) me.rewardedPlacements.insert(placement);
  }
  pilot.Frames(2);
  return true;
}

bool TapAdvertPrompts(Autoplayer& me) {
  LocalAds* ads = me.world().TryGet<LocalAds>();
  if (!ads) return false;
  if (WatchAdvert(me, *ads)) return true;
  UiElement& root = ads->document().root();
  for (const auto& [screen, answer] : {std::pair{"ConsentScreen", "ConsentAccept"}, {"RatingScreen", "RatingLater"}})
    if (Shows(root.Q(screen)))
      if (Button* b = ShownButton(root, answer)) {
        me.ShootScreen(screen);
        me.pilot().Tap(*b);
        me.pilot().Frames(2);
        return true;
      }
  return false;
}

bool TapLevelUp(Autoplayer& me) {
  if (!LevelUpShows()) return false;
  me.pilot().RunUntil([] { return LevelUpShows("UpgradeRoot") || LevelUpShows("BonusCashRoot"); }, 8);
  me.ShootScreen("level_up");
  std::function<void()> watch;
  if (me.options().adverts == Adverts::Always)
    watch = [&me] {
      ++me.advertOffersTaken;
      LocalAds* ads = me.world().TryGet<LocalAds>();
      if (!ads) return;
      me.pilot().RunUntil([&] { return ads->showing() != LocalAds::Showing::None; }, 2);
      WatchAdvert(me, *ads);
    };
  TapThroughLevelUp(me.pilot(), me.NextLevelUpChoice(), watch);
  return true;
}

// The portal's travel menu: a finished restaurant travels on; else the menu is closed, unless the restaurant
// has taken that way out away. A travel to a scene the game does not have yet ends the road.
bool TapTravel(Autoplayer& me) {
  for (WorldPortal* portal : me.lookup().All<WorldPortal>()) {
    UiElement* menu = portal->worldMenu.Get();
    if (!portal->inUse || !menu || !Shows(menu)) continue;
    const ExperienceManager* experience = ExperienceManager::Instance();
    const bool finished = experience && experience->IsMaxLevel() && !me.options().idle && !me.options().stay;
    Button* close = ShownButton(*menu, WorldPortal::kCloseName);
    Button* travel = ShownButton(*menu, WorldPortal::kTravelName);
    Button* choice = (finished || !close) ? travel : close;
    if (!choice) return false;
    me.ShootScreen("travel");
    if (choice == travel && !me.world().HasScene(portal->DestinationScene()))
      me.travelledBeyondFrom = me.world().activeScene();
    me.pilot().Tap(*choice);
    me.pilot().Frames(20);
    return true;
  }
  return false;
}

// Any other screen that holds the controls: its advert offer when adverts are welcome, else its way out.
bool TapOtherScreen(Autoplayer& me) {
  const ViewHandler* views = ViewHandler::Instance();
  if (!views || !views->AnyViewOpen() || LevelUpShows()) return false;
  GameObject* hud = me.world().Find("Hud");
  UiDocumentComponent* document = hud ? hud->GetComponent<UiDocumentComponent>() : nullptr;
  if (!document) return false;
  UiElement& root = document->root();
  if (me.options().adverts == Adverts::Always)
    for (AdsButton* offer : root.QueryAll<AdsButton>())
      if (Shows(offer)) {
        me.ShootScreen("offer");
        me.TakeAdvertOffer(*offer);
        return true;
      }
  static constexpr std::array<std::string_view, 8> kWaysOut{
      "Close", "CloseButton", "Done", "Continue", "ContinueButton", "Collect", "CollectButton", "NoThanks"};
  for (std::string_view name : kWaysOut)
    if (Button* b = ShownButton(root, name)) {
      me.ShootScreen("view");
      me.pilot().Tap(*b);
      me.pilot().Frames(20);
      return true;
    }
  return false;  // a screen with no way out that a finger can find: play on under it
}

}  // namespace

void Autoplayer::TakeAdvertOffer(Button& offer) {
  pilot_.Tap(offer);
  ++advertOffersTaken;
  if (LocalAds* ads = world_.TryGet<LocalAds>()) {
    pilot_.RunUntil([&] { return ads->showing() != LocalAds::Showing::None; }, 2);
    WatchAdvert(*this, *ads);
  }
}

void AddScreenTappers(Autoplayer& player) {
  player.screens().push_back({"adverts", TapAdvertPrompts});
  player.screens().push_back({"level-up", TapLevelUp});
  player.screens().push_back({"travel", TapTravel});
  AddLoopScreenTappers(player);
  AddStreetBehaviours(player);
  player.screens().push_back({"other screens", TapOtherScreen});
}

}  // namespace ps
