#pragma once
// What an autoplayed run measured, frame by frame: when the first money came and the first purchase, the
// longest stretch without a purchase or a level-up, the minutes in which no one paid (no money came in and no
// customer paid), the customers who paid, the errors logged and the actors that walked without getting
// anywhere. It only reads the scene.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace ps {

class Component;
class HiringManager;
class LockedRoom;
class NavMeshAgent;
class Upgrader;
class World;

class RunRecord {
 public:
  static constexpr double kStuckSeconds = 30;     // walking this long without progress is being stuck
  static constexpr float kProgressMetres = 0.5f;  // nearer the goal or away from where it stood by this much
  static constexpr double kMinute = 60;
  static constexpr double kSettleSeconds = 2;  // a scene restores its saved rooms and levels in its first frames

  RunRecord();
  ~RunRecord();
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // Looks at the world after a frame; `now` is the run's clock (unscaled seconds since the start).
  void Observe(const World& world, double now, double frameSeconds);
  // An exception that escaped a frame counts as an error.
  void AddError(const std::string& what);

  int errors() const { return errors_; }
  int stuckActors() const { return static_cast<int>(stuck_.size()); }
  const std::vector<std::string>& errorLines() const { return errorLines_; }
  const std::vector<std::string>& stuckLines() const { return stuckLines_; }
  std::optional<double> firstMoney() const { return firstMoney_; }
  std::optional<double> firstPurchase() const { return firstPurchase_; }
  int purchases() const { return purchases_; }
  int levelUps() const { return levelUps_; }
  int customersPaid() const { return customersPaid_; }
  // Scenes left for another one other than through the loading scene's own opening: the portals taken.
  struct Travel {
    std::string from, to;
    double seconds = 0;
    int level = 0;      // of the restaurant left, as the player reads it
    int64_t money = 0;  // in the wallet when it was left: what the next restaurant starts with
  };
  const std::vector<Travel>& travels() const { return travels_; }
  // Each level reached in a restaurant, with the time played there so far.
  struct LevelReached {
    std::string scene;
    int level = 0;  // as the player reads it
    double secondsInScene = 0;
  };
  const std::vector<LevelReached>& levelsReached() const { return levelsReached_; }
  // What the rooms, stations and desks a restaurant offered at its first two levels cost together: the most
  // that money brought from the restaurant before may pay for.
  std::map<std::string, int64_t> firstLevelsPrices() const;

  // The summary line; `now` closes the last gap and the last minute.
  nlohmann::json Summary(const World& world, double now) const;

 private:
  struct Walk {
    float x = 0, z = 0;       // where it stood when it last made progress
    float bestRemaining = 0;  // the shortest way left it had reached
    double since = 0;
    std::string name;
  };
  // A customer of any restaurant, and whether it is in its paying state.
  struct Customer {
    Ref<Component> customer;
    bool (*paying)(const Component&) = nullptr;
  };
  // What the record reads each frame, found again only after an object was made or destroyed: a walk of
  // every component of the scene for each kind costs more than the frame itself. Objects come and go nearly
  // every frame (effects, sounds), while what the record reads is made with its scene or lives for seconds
  // before it does anything counted, so in a scene the list is found again at most every kWatchSeconds.
  static constexpr double kWatchSeconds = 0.5;
  struct Watched {
    std::string scene;
    double at = 0;
    size_t objects = 0;
    uint64_t newest = 0;  // the id of the last object made
    std::vector<Ref<LockedRoom>> rooms;
    std::vector<Ref<Upgrader>> pads;
    std::vector<Ref<HiringManager>> desks;
    std::vector<Customer> customers;
    std::vector<Ref<NavMeshAgent>> agents;
  };
  void Watch(const World& world, double now);
  int Progress() const;
  void OnLog(bool error, const std::string& message);
  void ObserveProgress(double now);
  void ObserveFirstOffers();
  void EndGap(double now);
  void ObserveCustomers();
  void ObserveWalkers(const World& world, double now);

  Watched watched_;
  std::string scene_;
  std::vector<Travel> travels_;
  std::vector<LevelReached> levelsReached_;
  std::string restaurant_;  // the last scene with levels, and its level as the player reads it
  int restaurantLevel_ = 0;
  double sceneStart_ = 0;
  std::map<std::string, double> secondsPerScene_;
  std::map<std::string, std::map<std::string, int64_t>> firstOffers_;  // by scene: each pad's save id and price
  int64_t lastMoney_ = -1;
  int lastProgress_ = -1;
  int lastLevel_ = -1;
  double lastEvent_ = 0;  // the last purchase or level-up, or the start
  double longestGap_ = 0;
  LevelReached longestGapEnd_;  // the scene, the level as read and the scene's seconds where the longest ended
  std::optional<double> firstMoney_, firstPurchase_;
  int purchases_ = 0;
  int levelUps_ = 0;
  int64_t minute_ = 0;  // the minute now being counted
  bool paidThisMinute_ = false;
  int minutesWithoutPayment_ = 0;
  int customersPaid_ = 0;
  std::map<uint64_t, bool> paying_;  // customer object id: seen paying at the last look
  std::map<uint64_t, Walk> walks_;   // agent object id
  std::map<uint64_t, std::string> stuck_;
  std::vector<std::string> stuckLines_;
  int errors_ = 0;
  std::vector<std::string> errorLines_;
};

}  // namespace ps
