// What the autoplayer does around the floor's round, as a player who wants the restaurant to run by itself:
// hire staff and buy their levels at the desks, buy the player's own upgrades at the station, open the boxes
// that turn up in the hall, and collect what missions and delivery orders pay.
#include <limits>
#include <string_view>

#include "actors/hiring_manager.h"
#include "autoplay/autoplayer.h"
#include "autoplay/ui_queries.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/world_text.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/player_upgrade_manager.h"
#include "floor/tip_jar.h"
#include "host/ads/local_ads.h"
#include "progression/boost_box.h"
#include "progression/boost_manager.h"
#include "progression/booster_box_manager.h"
#include "progression/delivery_ui.h"
#include "progression/idle_earnings_ui.h"
#include "progression/mission_manager.h"
#include "progression/mission_ui.h"
#include "progression/money_box_manager.h"
#include "progression/speed_boost_machine.h"
#include "scenes/kit/upgrade_station.h"
#include "ui/ads_button.h"
#include "ui/resource_ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

constexpr float kHire = 5.8f, kUpgradePlayer = 5.6f, kOpenBox = 4.2f;
constexpr double kPadPatience = 5;    // seconds standing on a desk's pad for its menu
constexpr double kSpinSeconds = 1.0;  // a bought row spins before it can be bought again
constexpr int kMostPurchasesPerVisit = 9;
constexpr double kMissionsPause = 20;  // seconds before the list is opened again

template <class T>
bool Active(const T& c) {
  return c.gameObject().activeInHierarchy() && c.enabled();
}

int Level() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  return experience ? experience->GetLevel() : 0;
}

bool OtherViewOpen() {
  const ViewHandler* views = ViewHandler::Instance();
  return views && views->AnyViewOpen();
}

// The next step of a row that the player's level allows and the money pays for.
bool Buyable(int32_t bought, const std::vector<UpgradeLevelData>& steps, int64_t money, int level) {
  if (bought < 0 || bought >= static_cast<int32_t>(steps.size())) return false;
  const UpgradeLevelData& next = steps[static_cast<size_t>(bought)];
  return level >= next.levelNeeded && money >= next.price2.resolvedValue;
}

bool DeskHasOffer(const HiringManager& desk, int64_t money, int level) {
  const HiringStats& stats = *desk.hiringStats;
  if (Buyable(stats.GetStaffHired(), stats.GetHiringDatas(), money, level)) return true;
  // Levels for the staff are sold once someone is hired.
  if (desk.employees.empty()) return false;
  return Buyable(stats.GetCapacityUpgrades(), stats.GetCapacityDatas(), money, level) ||
         Buyable(stats.GetSpeedUpgrades(), stats.GetSpeedDatas(), money, level);
}

bool StationHasOffer(const PlayerUpgradeManager& station, int64_t money, int level) {
  for (const ButtonStateData& row : station.buttonDatas)
    if (!row.adsOnly && Buyable(row.levelIndex, row.levels, money, level)) return true;
  return false;
}

// The row of a buy button: the nearest element above it that holds a price.
UiElement* RowOf(UiElement* button) {
  for (UiElement* e = button ? button->parent() : nullptr; e; e = e->parent())
    if (e->Q<Label>("Price")) return e;
  return nullptr;
}

// A shown advert offer of a row that may be bought.
AdsButton* AdvertRow(UiElement& menu) {
  for (AdsButton* offer : menu.QueryAll<AdsButton>("BuyWithAds")) {
    UiElement* row = RowOf(offer);
    if (Shows(offer) && row && !Shows(row->Q("DisabledOverlay"))) return offer;
  }
  return nullptr;
}

// A shown, enabled buy button whose price the money pays.
Button* AffordableRow(Autoplayer& me, UiElement& menu) {
  for (Button* buy : menu.QueryAll<Button>("BuyWithMoney")) {
    if (!Shows(buy) || Shows(buy->Q("Disabled"))) continue;
    UiElement* row = RowOf(buy);
    if (!row || Shows(row->Q("DisabledOverlay"))) continue;
    const Label* price = row->Q<Label>("Price");
    if (price && ResourceUI::MoneyStringToLong(price->text()) <= me.money()) return buy;
  }
  return nullptr;
}

// Closes a menu by its "Done" row.
void LeaveMenu(Autoplayer& me, const std::function<bool()>& open, const std::function<UiElement*()>& menu) {
  if (UiElement* m = menu(); m && open())
    if (Button* done = ButtonIn<Button>(m->Q("Done"))) {
      me.pilot().Tap(*done);
      me.pilot().RunUntil([&] { return !open(); }, 3);
    }
}

// Stands on a menu's pad until the menu opens, buys what it can afford, row after row, and leaves.
bool ShopAt(Autoplayer& me, Vec3 pad, const std::function<bool()>& open, const std::function<UiElement*()>& menu,
            int* bought) {
  me.shopping = true;
  struct Leave {
    Autoplayer& me;
    ~Leave() { me.shopping = false; }
  } leave{me};
  if (!me.WalkTo(pad, 0.35f, 15) || !me.pilot().RunUntil(open, kPadPatience)) {
    me.pilot().Drag({0, -1}, 0.4);
    return false;
  }
  me.pilot().Frames(30);  // the camera moves to the desk while the rows fill in
  int purchases = 0;
  for (; purchases < kMostPurchasesPerVisit && open(); ++purchases) {
    UiElement* m = menu();
    if (!m) break;
    if (me.options().adverts == Adverts::Always)
      if (AdsButton* offer = AdvertRow(*m)) {
        me.TakeAdvertOffer(*offer);
        me.pilot().Wait(kSpinSeconds);
        continue;
      }
    Button* buy = AffordableRow(me, *m);
    if (!buy) break;
    me.pilot().Tap(*buy);
    me.pilot().Wait(kSpinSeconds);
  }
  *bought += purchases;
  LeaveMenu(me, open, menu);
  me.pilot().Drag({0, -1}, 0.4);
  return purchases > 0;
}

// A desk's or the station's menu that opened on the way somewhere else (the player stood still on its pad to
// pick up money) holds the controls until it is closed: it is left at once, and the desk visited when it has
// something to sell.
bool TapStumbledMenu(Autoplayer& me) {
  if (me.shopping) return false;
  for (HiringManager* desk : me.lookup().All<HiringManager>())
    if (desk->inUse) {
      Ref<HiringManager> d(desk);
      me.ShootScreen("hiring_menu");
      LeaveMenu(
          me, [d] { return d && d->inUse; }, [d] { return d ? d->hiringMenu.Get() : nullptr; });
      return true;
    }
  for (PlayerUpgradeManager* station : me.lookup().All<PlayerUpgradeManager>())
    if (station->inUse) {
      Ref<PlayerUpgradeManager> s(station);
      me.ShootScreen("upgrade_menu");
      LeaveMenu(
          me, [s] { return s && s->inUse; }, [s] { return s ? s->upgradeMenu.Get() : nullptr; });
      return true;
    }
  return false;
}

void OfferDesks(Autoplayer& me, std::vector<Task>& tasks) {
  // An advert pays for any row the level allows.
  const int64_t money = me.options().adverts == Adverts::Always ? std::numeric_limits<int64_t>::max() : me.money();
  const int level = Level();
  for (HiringManager* desk : me.lookup().All<HiringManager>()) {
    EnterZone* pad = desk->enterZone.Get();
    if (!Active(*desk) || !desk->hiringStats || !pad || !pad->gameObject().activeInHierarchy() ||
        !DeskHasOffer(*desk, money, level))
      continue;
    Ref<HiringManager> d(desk);
    const Vec3 at = pad->transform().position();
    tasks.push_back({"desk" + std::to_string(desk->gameObject().id()), at, kHire, [&me, d, at] {
                       return ShopAt(
                           me, at, [d] { return d && d->inUse; }, [d] { return d ? d->hiringMenu.Get() : nullptr; },
                           &me.staffBought);
                     }});
  }
  for (PlayerUpgradeManager* station : me.lookup().All<PlayerUpgradeManager>()) {
    EnterZone* pad = kit::UpgradeStationPad(*station);
    if (!Active(*station) || !pad || !pad->gameObject().activeInHierarchy() || !StationHasOffer(*station, money, level))
      continue;
    Ref<PlayerUpgradeManager> s(station);
    const Vec3 at = pad->transform().position();
    tasks.push_back({"station" + std::to_string(station->gameObject().id()), at, kUpgradePlayer, [&me, s, at] {
                       return ShopAt(
                           me, at, [s] { return s && s->inUse; }, [s] { return s ? s->upgradeMenu.Get() : nullptr; },
                           &me.playerUpgradesBought);
                     }});
  }
}

// A box in the hall: stood on, it opens its menu (a screen of its own).
void OfferBoxes(Autoplayer& me, std::vector<Task>& tasks) {
  for (BoostBox* box : me.lookup().All<BoostBox>()) {
    EnterZone* pad = box->enterZone.Get();
    if (!Active(*box) || box->entered || box->IsDisappearing() || !pad || !pad->gameObject().activeInHierarchy())
      continue;
    Ref<BoostBox> b(box);
    const Vec3 at = pad->transform().position();
    tasks.push_back({"box" + std::to_string(box->gameObject().id()), at, kOpenBox, [&me, b, at] {
                       if (!b || !me.WalkTo(at, 0.35f, 12)) return false;
                       return me.pilot().RunUntil([&] { return !b || b->entered; }, kPadPatience);
                     }});
  }
}

// With adverts welcome: the tip jar's rewarded pad, which doubles a filled jar for an advert.
void OfferTipJarAdvert(Autoplayer& me, std::vector<Task>& tasks) {
  if (me.options().adverts != Adverts::Always) return;
  for (TipJar* jar : me.lookup().All<TipJar>()) {
    GameObject* pad = jar->rvZone.Get();
    if (!Active(*jar) || !pad || !pad->activeInHierarchy()) continue;
    Ref<GameObject> p(*pad);
    const Vec3 at = pad->transform().position();
    tasks.push_back({"jar-advert" + std::to_string(jar->gameObject().id()), at, kOpenBox, [&me, p, at] {
                       LocalAds* ads = me.world().TryGet<LocalAds>();
                       if (!p || !ads || !me.WalkTo(at, 0.35f, 12)) return false;
                       const bool shown =
                           me.pilot().RunUntil([&] { return ads->showing() != LocalAds::Showing::None; }, kPadPatience);
                       me.pilot().Drag({0, -1}, 0.4);
                       return shown;
                     }});
  }
}

// The speed-boost machine gives a drink while no boost runs: free when its sign reads ready, else for an advert
// when adverts are welcome.
bool MachineOffers(const Autoplayer& me, const SpeedBoostMachine& machine) {
  const BoostManager* boosts = BoostManager::Instance();
  if (boosts && boosts->IsBoostActive(BoostType::PlayerSpeed)) return false;
  const WorldText* sign = machine.timerTextmesh.Get();
  return me.options().adverts == Adverts::Always || (sign && sign->text == SpeedBoostMachine::kReadyText);
}

bool MenuShows(const SpeedBoostMachine& machine) { return Shows(machine.speedBoostMenu.Get()); }

// The machine is opened on foot until its HUD button shows, and from then on from the button; with adverts
// welcome every other drink is still fetched on foot, so that both of its advert offers are used.
bool OpenOnFoot(const Autoplayer& me, const SpeedBoostMachine& machine) {
  return !Shows(machine.boostUIButton.Get()) ||
         (me.options().adverts == Adverts::Always && me.speedMachineUses % 2 == 0);
}

// The machine's pad: stood on, it opens the machine's menu (a screen of its own).
void OfferSpeedMachine(Autoplayer& me, std::vector<Task>& tasks) {
  for (SpeedBoostMachine* machine : me.lookup().All<SpeedBoostMachine>()) {
    EnterZone* pad = machine->gameObject().GetComponentInChildren<EnterZone>();
    if (!Active(*machine) || machine->MenuOpen() || !pad || !pad->gameObject().activeInHierarchy() ||
        !MachineOffers(me, *machine) || !OpenOnFoot(me, *machine))
      continue;
    Ref<SpeedBoostMachine> m(machine);
    const Vec3 at = pad->transform().position();
    tasks.push_back({"machine" + std::to_string(machine->gameObject().id()), at, kOpenBox, [&me, m, at] {
                       if (!m || !me.WalkTo(at, 0.35f, 15)) return false;
                       return me.pilot().RunUntil([&] { return !m || MenuShows(*m); }, kPadPatience);
                     }});
  }
}

// The machine's menu: the advert when adverts are welcome, the free drink when it is ready, else the way out.
// Its HUD button opens it when it has a drink to give and it is not the turn of a walk to the machine.
bool TapSpeedMachine(Autoplayer& me) {
  for (SpeedBoostMachine* machine : me.lookup().All<SpeedBoostMachine>()) {
    if (!Active(*machine)) continue;
    // Held before any tap: the frames a tap plays may close the scene, and the machine with it.
    const Ref<SpeedBoostMachine> held = machine;
    if (MenuShows(*machine)) {
      me.ShootScreen("speed_machine");
      const int used = machine->savedData.usedTimes;
      AdsButton* ads = machine->collectButtonAds.Get();
      Button* free = ButtonIn<Button>(machine->collectButtonRoot.Get());
      if (me.options().adverts == Adverts::Always && ads && Shows(ads))
        me.TakeAdvertOffer(*ads);
      else if (free && Shows(free) && MachineOffers(me, *machine))
        me.pilot().Tap(*free);
      else if (Button* close =
                   ButtonIn<Button>(machine->speedBoostMenu ? machine->speedBoostMenu->Q("CloseButton") : nullptr))
        me.pilot().Tap(*close);
      else
        return false;
      me.pilot().Frames(20);
      if (held.Get() && held->savedData.usedTimes > used) ++me.speedMachineUses;
      return true;
    }
    Button* open = machine->boostUIButton.Get();
    if (open && Shows(open) && MachineOffers(me, *machine) && !OpenOnFoot(me, *machine) && !OtherViewOpen()) {
      me.pilot().Tap(*open);
      me.pilot().RunUntil([&held] { return !held.Get() || MenuShows(*held); }, 3);
      return true;
    }
  }
  return false;
}

// A box's menu: its advert when adverts are welcome, its free collect when it offers one, else the way out.
bool TapBoxMenu(Autoplayer& me) {
  for (BoosterBoxManager* manager : me.lookup().All<BoosterBoxManager>()) {
    if (!manager->menuOpen) continue;
    const bool money = dynamic_cast<MoneyBoxManager*>(manager) != nullptr;
    me.ShootScreen(money ? "money_box" : "speed_box");
    // A box counts as opened once its reward was taken and its menu closed by it. The frames after a tap may
    // close the scene, and the box's manager with it: then nothing more is read from it.
    const Ref<BoosterBoxManager> held = manager;
    const auto opened = [&] {
      if (held && !held->menuOpen) ++(money ? me.moneyBoxesOpened : me.speedBoxesOpened);
    };
    if (me.options().adverts == Adverts::Always)
      if (AdsButton* ads = ButtonIn<AdsButton>(manager->collectWithAdsRoot.Get()); ads && Shows(ads)) {
        me.TakeAdvertOffer(*ads);
        me.pilot().Frames(10);
        opened();
        return true;
      }
    if (Button* collect = ButtonIn<Button>(manager->collectButtonRoot.Get()); collect && Shows(collect)) {
      me.pilot().Tap(*collect);
      me.pilot().Frames(10);
      opened();
      return true;
    }
    if (Button* lose = ButtonIn<Button>(manager->closeButtonRoot.Get()); lose && Shows(lose)) {
      me.pilot().Tap(*lose);
      me.pilot().Frames(10);
      return true;
    }
  }
  return false;
}

// Missions pay when their reward is collected: on the HUD's top card, or in the list, row by row.
bool TapMissions(Autoplayer& me) {
  MissionUI* ui = MissionUI::Instance();
  if (!ui) return false;
  // The frames played after a tap may close the scene (a scene change under way, a portal): the screen is then
  // gone, and nothing more is read from it.
  const Ref<MissionUI> held = ui;
  const auto collected = [&held] {
    int n = 0;
    if (const MissionUI* now = held.Get())
      for (const MissionObject& row : now->missionObjects)
        if (const MissionTracker* t = now->TrackerOf(row); t && t->collected) ++n;
    return n;
  };
  const auto collect = [&](UiElement* root, UiElement* adsRoot) {
    const int before = collected();
    AdsButton* ads = ButtonIn<AdsButton>(adsRoot);
    if (me.options().adverts == Adverts::Always && ads && Shows(ads)) {
      me.TakeAdvertOffer(*ads);
    } else {
      Button* plain = ButtonIn<Button>(root);
      if (!plain || !Shows(plain)) return false;
      me.pilot().Tap(*plain);
    }
    me.pilot().Frames(30);
    if (collected() > before) ++me.missionsCollected;
    return true;
  };
  // The list shows as soon as it is asked for; its focus may start a moment later.
  if (!ui->IsOpen() && !Shows(ui->missionRoot.Get())) {
    if (OtherViewOpen() || me.world().time().realTime - me.missionsLookedAt < kMissionsPause) return false;
    if (collect(ui->topMissionObject.collectButtonRoot.Get(), ui->topMissionObject.collectButtonAdsRoot.Get()))
      return true;
    Button* open = ui->openButton.Get();
    if (!open || !Shows(open) || !Shows(ui->notificationDot.Get())) return false;
    me.pilot().Tap(*open);
    me.missionsLookedAt = me.world().time().realTime;
    me.pilot().RunUntil([&held] { return !held.Get() || held->IsOpen(); }, 3);
    me.ShootScreen("missions");
    return true;
  }
  for (MissionObject& row : ui->missionObjects)
    if (collect(row.collectButtonRoot.Get(), row.collectButtonAdsRoot.Get())) return true;
  if (Button* close = ButtonIn<Button>(ui->missionRoot ? ui->missionRoot->Q("CloseButton") : nullptr)) {
    me.pilot().Tap(*close);
    me.pilot().Frames(20);
    return true;
  }
  return false;
}

// A delivery that has been paid waits on its screen for its reward to be collected.
bool TapDelivery(Autoplayer& me) {
  DeliveryUI* ui = DeliveryUI::Instance();
  if (!ui) return false;
  const Ref<DeliveryUI> held = ui;  // gone when the frames below close the scene
  if (!ui->IsOpen()) {
    Button* open = ui->openButton.Get();
    if (!ui->collectable || OtherViewOpen() || !open || !Shows(open)) return false;
    me.pilot().Tap(*open);
    me.pilot().RunUntil([&held] { return !held.Get() || held->IsOpen(); }, 3);
    return true;
  }
  me.ShootScreen("delivery");
  if (ui->collectable) {
    AdsButton* ads = ui->collectButtonAds.Get();
    if (me.options().adverts == Adverts::Always && ads && Shows(ads)) {
      me.TakeAdvertOffer(*ads);
    } else if (Button* collect = ui->collectButton.Get(); collect && Shows(collect)) {
      me.pilot().Tap(*collect);
    }
    me.pilot().RunUntil([&held] { return !held.Get() || !held->collectable; }, 4);
    if (held.Get() && !held->collectable) ++me.deliveriesCollected;
    me.pilot().Frames(20);
    return true;
  }
  if (Button* close = ui->closeButton.Get(); close && Shows(close)) {
    me.pilot().Tap(*close);
    me.pilot().Frames(20);
    return true;
  }
  return false;
}

// The earnings of the time away: doubled for an advert when adverts are welcome, else collected as they are.
bool TapIdleEarnings(Autoplayer& me) {
  IdleEarningsUI* ui = IdleEarningsUI::Instance();
  if (!ui || !ui->IsOpen()) return false;
  const Ref<IdleEarningsUI> held = ui;  // gone when the frames below close the scene
  me.pilot().Frames(30);                // the buttons show a moment after the amount
  if (!held.Get()) return true;
  me.ShootScreen("idle_earnings");
  const int64_t offered = ui->OfferedAmount();
  AdsButton* ads = ui->collectButtonAds.Get();
  Button* collect = ui->collectButton.Get();
  Button* done = ui->doneButton.Get();
  if (me.options().adverts == Adverts::Always && ads && Shows(ads))
    me.TakeAdvertOffer(*ads);
  else if (collect && Shows(collect))
    me.pilot().Tap(*collect);
  else if (done && Shows(done))
    me.pilot().Tap(*done);
  else
    return false;
  me.pilot().RunUntil([&held] { return !held.Get() || !held->IsOpen(); }, 4);
  if (held.Get() && !held->IsOpen()) me.offlineEarningsOffered += offered;
  return true;
}

}  // namespace

void AddLoopBehaviours(Autoplayer& player) {
  player.behaviours().push_back({"hire and upgrade", OfferDesks});
  player.behaviours().push_back({"open boxes", OfferBoxes});
  player.behaviours().push_back({"tip jar advert", OfferTipJarAdvert});
  player.behaviours().push_back({"speed machine", OfferSpeedMachine});
}

void AddLoopScreenTappers(Autoplayer& player) {
  player.screens().push_back({"idle earnings", TapIdleEarnings});
  player.screens().push_back({"box menus", TapBoxMenu});
  player.screens().push_back({"speed machine", TapSpeedMachine});
  player.screens().push_back({"missions", TapMissions});
  player.screens().push_back({"delivery", TapDelivery});
  player.screens().push_back({"stumbled-into menus", TapStumbledMenu});
}

}  // namespace ps
