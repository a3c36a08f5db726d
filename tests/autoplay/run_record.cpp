/*
 * Turns a running game into figures for a report by looking at it once a frame and comparing what
 * it sees with the frame before. Observe drives the rest: it notices a change of scene, closes
 * minutes, reads the money, refreshes the watched lists through Watch and then hands them to the
 * checks for progress, customers and walkers. Those checks keep their last readings in the record
 * and count differences, so they depend on being called in time order with a clock that does not
 * go back. Logged errors arrive separately through the log's observer. Summary reads the totals at
 * the end and adds what can only be asked of the live world.
 */
#include "autoplay/run_record.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "actors/hiring_manager.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/state_hash.h"
#include "engine/scene/world.h"
#include "floor/experience_manager.h"
#include "floor/locked_room.h"
#include "floor/player_upgrade_manager.h"
#include "floor/upgradeable.h"
#include "floor/upgrader.h"
#include "framework/data_handler.h"
#include "restaurants/bakery/bakery_customer.h"
#include "restaurants/buffet/buffet_customer.h"
#include "restaurants/mexican/mexican_customer.h"
#include "restaurants/sushi/sushi_customer.h"
#include "restaurants/tutorial/tutorial_customer.h"
#include "scenes/loading/loading_scene.h"

namespace ps {
namespace {

// Errors the game logs in normal play: a first start finds no save.
constexpr const char* kNormalErrors[] = {"There is no save data!"};

// The whole message must match: the same words with anything added before or after still count as
// an error.
bool Normal(const std::string& message) {
  return std::any_of(std::begin(kNormalErrors), std::end(kNormalErrors),
                     [&](const char* line) { return message == line; });
}

template <class T>
bool Active(const T& c) {
  return c.gameObject().activeInHierarchy();
}

// What the scene still sells: rooms not bought, station levels, desk rows and the player's own upgrades.
int LeftToBuy(const World& world) {
  int n = 0;
  for (const LockedRoom* room : world.FindObjectsOfType<LockedRoom>(true))
    if (!room->isUnlocked) ++n;
  for (const Upgrader* pad : world.FindObjectsOfType<Upgrader>(true))
    if (!pad->IsMaxed()) ++n;
  // Steps not yet bought, never below zero: 2 bought of 5 leaves 3, while 6 bought of 5 gives 0
  // and so cannot hide what other desks still sell.
  const auto rest = [](int32_t bought, const std::vector<UpgradeLevelData>& steps) {
    return std::max(0, static_cast<int>(steps.size()) - bought);
  };
  for (const HiringManager* desk : world.FindObjectsOfType<HiringManager>(true))
    if (const HiringStats* stats = desk->hiringStats.get())
      n += rest(stats->GetStaffHired(), stats->GetHiringDatas()) +
           rest(stats->GetCapacityUpgrades(), stats->GetCapacityDatas()) +
           rest(stats->GetSpeedUpgrades(), stats->GetSpeedDatas());
  if (const PlayerUpgradeManager* upgrades = PlayerUpgradeManager::Instance(); upgrades && upgrades->stats) {
    const PlayerUpgradeStats& stats = *upgrades->stats;
    n += rest(stats.GetSpeedUpgrades(), stats.GetSpeedUpgradesData()) +
         rest(stats.GetStackSizeUpgrades(), stats.GetStackSizeUpgradesData()) +
         rest(stats.GetStackingSpeedUpgrades(), stats.GetStackingSpeedUpgradesData());
  }
  return n;
}

// Where a stuck agent stands, where it wants to go and who stands near it, for the run's report.
std::string Describe(const World& world, const NavMeshAgent& agent, double since) {
  const Vec3 p = agent.transform().position(), d = agent.destination();
  std::string line = fmt::format("{} at ({:.1f}, {:.1f}) heading for ({:.1f}, {:.1f}), {:.1f} m to go, since {:.0f} s",
                                 agent.gameObject().name(), p.x, p.z, d.x, d.z, agent.remainingDistance(), since);
  // Distance is taken on the floor plane, ignoring height, and the agent itself is skipped.
  // "Standing" covers both a neighbour without a path and one that has arrived.
  for (const NavMeshAgent* other : world.FindObjectsOfType<NavMeshAgent>()) {
    const Vec3 q = other->transform().position();
    if (other != &agent && std::hypot(q.x - p.x, q.z - p.z) < 1.5f)
      line += fmt::format("; {} at ({:.1f}, {:.1f}){}", other->gameObject().name(), q.x, q.z,
                          other->hasPath() && !other->hasArrived() ? " walking" : " standing");
  }
  return line;
}

// Appends without clearing, so the caller passes an empty list; Watch does so by filling a fresh
// Watched.
template <class T>
void FindAll(const World& world, std::vector<Ref<T>>& into) {
  for (T* c : world.FindObjectsOfType<T>(true)) into.emplace_back(*c);
}

double Round(double seconds) { return std::round(seconds * 100) / 100; }

// A moment that never came is written as null, which keeps it apart from one at 0 seconds.
nlohmann::json Seconds(const std::optional<double>& s) { return s ? nlohmann::json(Round(*s)) : nlohmann::json(); }

}  // namespace

// The observer holds this record's address, so the record must stay where it was built for as long
// as the observer is set.
RunRecord::RunRecord() {
  Log::SetObserver([this](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) OnLog(true, std::string(message));
  });
}

// Without this, an error logged after the record is gone would call into a destroyed object.
RunRecord::~RunRecord() { Log::SetObserver({}); }

// The count goes on after 20 messages, but only the first 20 texts are kept, so the report stays
// short when one error repeats on each frame.
void RunRecord::OnLog(bool error, const std::string& message) {
  if (!error || Normal(message)) return;
  ++errors_;
  if (errorLines_.size() < 20) errorLines_.push_back(message);
}

void RunRecord::AddError(const std::string& what) { OnLog(true, what); }

// Searching the world by type on each frame would be costly, so the lists are kept until the
// number of objects or the id of the last one changes. Within one scene a new search also waits
// kWatchSeconds. A change met too early is not lost: watched_ keeps the old figures, so the
// comparison fails again on later frames until the wait is over.
void RunRecord::Watch(const World& world, double now) {
  const std::vector<std::unique_ptr<GameObject>>& objects = world.objects();
  const uint64_t newest = objects.empty() ? 0 : objects.back()->id();
  if (objects.size() == watched_.objects && newest == watched_.newest) return;
  if (scene_ == watched_.scene && now - watched_.at < kWatchSeconds) return;
  Watched w;
  w.scene = scene_;
  w.at = now;
  w.objects = objects.size();
  w.newest = newest;
  FindAll(world, w.rooms);
  FindAll(world, w.pads);
  FindAll(world, w.desks);
  FindAll(world, w.agents);
  // Customer types have no shared way here to ask for their state, so each is stored with a
  // function that knows its type. The functions capture nothing, which lets them convert to plain
  // pointers.
  const auto add = [&](const auto& found, bool (*paying)(const Component&)) {
    for (auto* c : found) w.customers.push_back({Ref<Component>(*c), paying});
  };
  // The cast is unchecked: the type searched for and the type cast to must be the same in each of
  // these calls.
  add(world.FindObjectsOfType<TutorialCustomer>(true), [](const Component& c) {
    return static_cast<const TutorialCustomer&>(c).stateMachine.GetState() == TutorialCustomerState::Pay;
  });
  add(world.FindObjectsOfType<BuffetCustomer>(true), [](const Component& c) {
    return static_cast<const BuffetCustomer&>(c).stateMachine.GetState() == BuffetCustomerState::Pay;
  });
  add(world.FindObjectsOfType<SushiCustomer>(true), [](const Component& c) {
    return static_cast<const SushiCustomer&>(c).stateMachine.GetState() == SushiCustomerState::Pay;
  });
  add(world.FindObjectsOfType<BakeryCustomer>(true), [](const Component& c) {
    return static_cast<const BakeryCustomer&>(c).stateMachine.GetState() == BakeryCustomerState::Pay;
  });
  add(world.FindObjectsOfType<MexicanCustomer>(true), [](const Component& c) {
    return static_cast<const MexicanCustomer&>(c).stateMachine.GetState() == MexicanCustomerState::Pay;
  });
  watched_ = std::move(w);
}

// Everything bought so far in the scene: rooms opened, station levels, the player's upgrade levels.
int RunRecord::Progress() const {
  // The lists may be older than this frame, so each reference is tested before use. The sum can
  // drop when something watched disappears; ObserveProgress counts only rises.
  int n = 0;
  for (const Ref<LockedRoom>& room : watched_.rooms)
    if (room && room->isUnlocked) ++n;
  for (const Ref<Upgrader>& pad : watched_.pads)
    if (pad)
      for (IUpgradeable* station : pad->targets())
        if (station) n += station->GetCurrentLevel();
  for (const Ref<HiringManager>& desk : watched_.desks)
    if (const HiringStats* stats = desk ? desk->hiringStats.get() : nullptr)
      n += stats->GetStaffHired() + stats->GetCapacityUpgrades() + stats->GetSpeedUpgrades();
  if (const PlayerUpgradeManager* upgrades = PlayerUpgradeManager::Instance(); upgrades && upgrades->stats)
    n += upgrades->stats->GetSpeedUpgrades() + upgrades->stats->GetStackSizeUpgrades() +
         upgrades->stats->GetStackingSpeedUpgrades();
  return n;
}

void RunRecord::Observe(const World& world, double now, double frameSeconds) {
  if (world.activeScene() != scene_) {
    // Another scene: its stores and counts are read afresh. Leaving a restaurant is a travel.
    if (!scene_.empty() && scene_ != kMainLoadingScene)
      travels_.push_back({scene_, world.activeScene(), now, restaurant_ == scene_ ? restaurantLevel_ : 0,
                          std::max<int64_t>(lastMoney_, 0)});
    // The travel above needs the old scene, money and level, so these are overwritten only after
    // it is recorded.
    scene_ = world.activeScene();
    sceneStart_ = now;
    // -1 means not read yet: the first reading in the new scene becomes a baseline and is not
    // taken for income, a purchase or a level-up.
    lastMoney_ = -1;
    lastProgress_ = -1;
    lastLevel_ = -1;
    paying_.clear();
    walks_.clear();
  }
  secondsPerScene_[scene_] += frameSeconds;
  // Minutes are closed before the money is read, so a payment seen on this frame belongs to the
  // new minute. If the clock jumps from minute 2 into minute 5, minutes 2, 3 and 4 are closed, and
  // 3 and 4 count as without payment.
  while (now >= static_cast<double>(minute_ + 1) * kMinute) {
    if (!paidThisMinute_) ++minutesWithoutPayment_;
    paidThisMinute_ = false;
    ++minute_;
  }
  if (const DataHandler* data = DataHandler::Instance()) {
    const int64_t money = data->GetLong(DataType::Money);
    // Only a rise since the last frame is a payment. Spending lowers the baseline: after 100 falls
    // to 70, a reading of 75 counts.
    if (lastMoney_ >= 0 && money > lastMoney_) {
      if (!firstMoney_) firstMoney_ = now;
      paidThisMinute_ = true;
    }
    lastMoney_ = money;
  }
  // The lists must be fresh first, as the three checks below read them and do not search for these
  // objects themselves.
  Watch(world, now);
  ObserveProgress(now);
  ObserveCustomers();
  ObserveWalkers(world, now);
}

// What a scene restores from its save while it settles is not bought in this run.
void RunRecord::ObserveProgress(double now) {
  const bool settled = now - sceneStart_ >= kSettleSeconds;
  const int progress = Progress();
  // Progress going from 7 to 9 in one frame adds 2 purchases but ends one gap.
  if (settled && lastProgress_ >= 0 && progress > lastProgress_) {
    purchases_ += progress - lastProgress_;
    if (!firstPurchase_) firstPurchase_ = now;
    EndGap(now);
  }
  // Stored even before the scene has settled, so that restored purchases move the baseline without
  // being counted.
  lastProgress_ = progress;
  if (const ExperienceManager* experience = ExperienceManager::Instance()) {
    const int level = experience->GetLevel();
    // Levels only rise in a restaurant; a manager being torn down at a scene change reads as no level.
    if (restaurant_ != scene_) restaurant_ = scene_, restaurantLevel_ = 0;
    restaurantLevel_ = std::max(restaurantLevel_, level + 1);
    // The manager's level starts at 0, so this covers the levels reported as 1 and 2.
    if (settled && level <= 1) ObserveFirstOffers();
    // A jump from 2 to 4 adds two level-ups but a single entry, for level 5.
    if (settled && lastLevel_ >= 0 && level > lastLevel_) {
      levelUps_ += level - lastLevel_;
      levelsReached_.push_back({scene_, level + 1, secondsPerScene_[scene_]});
      EndGap(now);
    }
    lastLevel_ = level;
  }
}

// A purchase or a level-up ends the stretch without one; the longest keeps where it ended.
void RunRecord::EndGap(double now) {
  // When a purchase and a level-up fall on one frame, the second call measures a gap of 0 and
  // changes nothing. The purchase comes first, so the gap is then noted with the level before the
  // rise.
  if (now - lastEvent_ > longestGap_) {
    longestGap_ = now - lastEvent_;
    longestGapEnd_ = {scene_, restaurantLevel_, secondsPerScene_[scene_]};
  }
  lastEvent_ = now;
}

// A pad counts once, at the full price it showed; a room bought takes its pad away but stays counted.
void RunRecord::ObserveFirstOffers() {
  // Taking the reference creates the scene's entry, so a scene with no pad on show is still
  // listed, with a price of 0. Below, emplace leaves a known id alone, so a price that changes
  // later does not replace the first.
  std::map<std::string, int64_t>& offers = firstOffers_[scene_];
  for (const Ref<LockedRoom>& room : watched_.rooms)
    if (room && Active(*room)) offers.emplace(room->saveDataID, room->originalPrice2.resolvedValue);
}

std::map<std::string, int64_t> RunRecord::firstLevelsPrices() const {
  std::map<std::string, int64_t> prices;
  for (const auto& [scene, offers] : firstOffers_) {
    int64_t sum = 0;
    for (const auto& [id, price] : offers) sum += price;
    prices[scene] = sum;
  }
  return prices;
}

// A customer is counted once each time it reaches its paying state.
void RunRecord::ObserveCustomers() {
  for (const Customer& c : watched_.customers) {
    const Component* customer = c.customer.Get();
    if (!customer || !Active(*customer)) continue;
    const bool paying = c.paying(*customer);
    // A customer not seen before starts as false, so one first met while paying is counted. The
    // key is the object's id, which outlives a refresh of the lists. An inactive customer is
    // skipped and keeps its last state.
    bool& was = paying_[customer->gameObject().id()];
    if (paying && !was) {
      ++customersPaid_;
      paidThisMinute_ = true;
    }
    was = paying;
  }
}

// An agent on its way (a path, not stopped, not arrived) must get nearer its goal or move off the spot where it
// last did within the stuck time.
void RunRecord::ObserveWalkers(const World& world, double now) {
  // Only agents walking on this frame are carried over, so one that stops or arrives loses its
  // entry and starts with a new clock when it sets off again.
  std::map<uint64_t, Walk> walking;
  for (const Ref<NavMeshAgent>& ref : watched_.agents) {
    const NavMeshAgent* agent = ref.Get();
    if (!agent || !Active(*agent) || !agent->enabled() || !agent->hasPath() || agent->isStopped || agent->hasArrived())
      continue;
    const uint64_t id = agent->gameObject().id();
    const Vec3 p = agent->transform().position();
    const float remaining = agent->remainingDistance();
    auto it = walks_.find(id);
    Walk walk = it != walks_.end() ? it->second : Walk{p.x, p.z, remaining, now, agent->gameObject().name()};
    // Either sign of progress restarts the clock and moves the spot. The best distance never
    // rises: with a best of 6 m, a detour that leaves 8 m to go keeps 6.
    if (std::hypot(p.x - walk.x, p.z - walk.z) > kProgressMetres || remaining < walk.bestRemaining - kProgressMetres)
      walk = Walk{p.x, p.z, std::min(remaining, walk.bestRemaining), now, walk.name};
    // The emplace succeeds once for an id, so an agent is reported once however long or often it
    // is stuck. It runs before the limit of 20 lines is tested, so later agents are still recorded
    // in stuck_.
    if (now - walk.since >= kStuckSeconds && stuck_.emplace(id, walk.name).second && stuckLines_.size() < 20)
      stuckLines_.push_back(Describe(world, *agent, walk.since));
    walking.emplace(id, walk);
  }
  walks_ = std::move(walking);
}

nlohmann::json RunRecord::Summary(const World& world, double now) const {
  // Where the run got to: the restaurant being played, or the last one played while another scene loads.
  std::string scene = world.activeScene();
  int level = 0;
  if (const ExperienceManager* experience = ExperienceManager::Instance())
    level = experience->GetLevel() + 1;
  else if (!restaurant_.empty())
    scene = restaurant_, level = restaurantLevel_;
  int64_t money = 0;
  if (const DataHandler* data = DataHandler::Instance()) money = data->GetLong(DataType::Money);
  // The minute under way counts when it saw no payment either.
  int withoutPayment = minutesWithoutPayment_;
  // The extra second keeps a run that ends just past a minute's boundary from being charged with a
  // minute that has hardly begun.
  if (now > static_cast<double>(minute_) * kMinute + 1 && !paidThisMinute_) ++withoutPayment;
  // Made an object explicitly, since a default json value would be written as null when there is
  // nothing to add.
  nlohmann::json perScene = nlohmann::json::object();
  for (const auto& [name, seconds] : secondsPerScene_) perScene[name] = Round(seconds);
  nlohmann::json travels = nlohmann::json::array();
  for (const Travel& t : travels_)
    travels.push_back(
        {{"from", t.from}, {"to", t.to}, {"seconds", Round(t.seconds)}, {"level", t.level}, {"money", t.money}});
  nlohmann::json levels = nlohmann::json::array();
  for (const LevelReached& l : levelsReached_)
    levels.push_back({{"scene", l.scene}, {"level", l.level}, {"seconds", Round(l.secondsInScene)}});
  nlohmann::json firstLevels = nlohmann::json::object();
  for (const auto& [name, price] : firstLevelsPrices()) firstLevels[name] = price;
  // Sixteen hex digits, padded with zeros, and the closing null.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(StateHash(world)));
  // The stretch still open at the end competes too: with a longest gap of 200 s, a last event at
  // 900 and now at 1200, the report gives 300 and "at the end".
  return {{"scene", scene},
          {"level", level},
          {"money", money},
          {"game_seconds", Round(now)},
          {"first_money_seconds", Seconds(firstMoney_)},
          {"first_purchase_seconds", Seconds(firstPurchase_)},
          {"longest_gap_seconds", Round(std::max(longestGap_, now - lastEvent_))},
          {"longest_gap_ended", now - lastEvent_ > longestGap_
                                    ? nlohmann::json("at the end")
                                    : nlohmann::json{{"scene", longestGapEnd_.scene},
                                                     {"level", longestGapEnd_.level},
                                                     {"seconds", Round(longestGapEnd_.secondsInScene)}}},
          {"minutes_without_payment", withoutPayment},
          {"customers_paid", customersPaid_},
          {"purchases", purchases_},
          {"level_ups", levelUps_},
          {"errors", errors_},
          {"stuck_actors", stuckActors()},
          {"state_hash", hash},
          {"seconds_per_scene", perScene},
          {"first_travel_seconds", travels_.empty() ? nlohmann::json() : nlohmann::json(Round(travels_[0].seconds))},
          {"travels", travels},
          {"levels_reached", levels},
          {"first_levels_price", firstLevels},
          {"left_to_buy", LeftToBuy(world)}};
}

}  // namespace ps
