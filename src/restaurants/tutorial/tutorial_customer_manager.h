#pragma once
// The juice bar's customer manager. It rotates over the drink lines, admits a customer when some line has room,
// sets the arrival rate from the juice on the counters, and widens the standing area where customers drink when
// the player reaches level 2. It counts no tables.
#include <cstdint>
#include <vector>

#include "actors/common_customer_manager.h"
#include "restaurants/tutorial/tutorial_customer.h"

namespace ps {

class ItemSource;

class TutorialCustomerManager : public CommonCustomerManager<TutorialCustomerManager, TutorialCustomer> {
 public:
  static constexpr float kRatePerItem = 1.2f;  // customers per minute for each juice on the counters
  static constexpr float kBaseRate = 50;
  static constexpr int kWidenAtLevel = 2;
  static constexpr float kWidenBy = 5.5f;  // metres along world x
  static constexpr const char* kCustomerLayer = "Customer";
  static constexpr int kSpotDraws = 20;
  static constexpr float kSpotClearance = 2;  // no customer within this of a drinking spot, metres
  // A spot handed out stays taken this long, while its drinker walks there and before its body stands on it.
  static constexpr double kSpotClaimSeconds = 8;

  std::vector<Ref<ItemSource>> foodSources;  // the drink counters, one per line, filled at start
  std::vector<Ref<LineManager>> foodLines;   // each line's parent carries its counter's ItemSource
  Ref<Transform> topLeft;                    // opposite corners of the standing area
  Ref<Transform> bottomRight;
  uint32_t customerMask = 0;  // the layer "Customer"
  int32_t foodLineIndex = 0;  // the rotating start of the line search; only grows

  void Start() override;
  void SetCustomer(TutorialCustomer& /*customer*/) override {}
  bool CanTakeCustomer() override { return GetDrinkLineManager() != nullptr; }
  float GetTargetCustomersPerMinute() override;

  // The next active drink line with room, or nullptr; each call moves the rotation on.
  LineManager* GetDrinkLineManager();
  // A spot of the standing area with no customer near (nor on the way there), or the last one drawn.
  Vec3 GetDrinkinkPosition(const LineManager* line);

 private:
  struct Claim {
    Vec3 spot;
    double at;
  };
  void OnLevelUpEnd();
  bool IsFree(const Vec3& spot);

  std::vector<Claim> claims_;
};

}  // namespace ps
