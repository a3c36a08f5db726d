#pragma once
// The events of the hub. Each always carries one kind of payload (see Hub); the numbers are fixed.
#include <cstdint>

namespace ps {

enum class HubEvent : int32_t {
  Clean = 0,
  LevelAbandoned = 1,
  LevelLoaded = 2,
  ContinueClick = 3,
  RetryClicked = 4,
  StartMoving = 5,
  LevelFailed = 6,
  LevelStarted = 7,
  ResourceChange = 8,
  SettingsState = 9,
  LevelCompleted = 10,
  FirstTimeOpened = 11,
  MoneyChange = 12,       // int64: the new money total
  EnterFocusCamera = 13,  // the virtual camera to focus on
  ExitFocusCamera = 14,   // the virtual camera being left, or none
  CustomerRemoved = 15,   // the customer or staff bot that ends
  BuyNotEnoughMoney = 16,
  HiringEvent = 17,
  RegisterBotLocation = 18,    // the BotLocation
  UnregisterBotLocation = 19,  // the BotLocation
  RegisterCooker = 20,         // the Cooker
  UnregisterCooker = 21,       // the Cooker
  ExperienceChange = 22,       // int32: the experience total
  ExperienceLockUnlocked = 23,
  LevelUpStart = 24,  // int32: the new level
  LevelUpEnd = 25,
  LockedRoomUnlocked = 26,  // the LockedRoom
  PlayerUpgraded = 27,
  IdleIncome = 28,
  SaveData = 29,
  InterruptPlayer = 30,
  TutorialIncomplete = 31,
  EnterRestaurantMenu = 32,  // the restaurant
  ExitRestaurantMenu = 33,   // the restaurant
  DisableControls = 34,
  EnableControls = 35,
  RewardedStart = 36,
  RewardedEnd = 37,       // bool: watched to its end
  AdsTicketsChange = 38,  // int32: the new ticket count
  BoostChanged = 39,      // BoostType
  ForcedAdsRemoved = 40,
  TutorialEvent = 41,
  RewardedReady = 42,  // bool
  InterstitialStart = 43,
  InterstitialEnd = 44,
  MissionCollected = 45,  // int64: the reward collected
  MoneyRain = 46,         // int64: the amount of the rain
  DeliveryStart = 47,
  MarkBeforeInterstitial = 48,  // int32: the running mark count
  BannerHeightChanged = 50,     // int32: the banner height in pixels
  InterstitialReady = 51,
  InterstitialCancelled = 52,
};

// Every value, ascending (there is no 49).
inline constexpr int32_t kHubEventMax = 52;
inline constexpr bool IsHubEvent(int32_t value) { return value >= 0 && value <= kHubEventMax && value != 49; }

}  // namespace ps
