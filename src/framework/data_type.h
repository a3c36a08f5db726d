#pragma once
// The keys of the typed store; their numbers are what the save files hold.
#include <cstdint>

namespace ps {

enum class DataType : int32_t {
  Money = 0,
  Vibration = 1,
  Sounds = 3,
  Music = 4,
  LastPauseTime = 5,
  FirstTimeOpened = 6,
  LastOpenedScene = 7,
  GlobalLevel = 8,
  AdsTickets = 9,
  ForcedAds = 10,
  DeveloperMode = 11,
  TotalMoneyCollected = 21,
  TotalMoneyCollectedWithExp = 22,
  Experience = 101,
  TutorialStepIndex = 102,
  PlayerStackSizeLevel = 103,
  PlayerStackingSpeedLevel = 104,
  PlayerSpeedLevel = 105,
  BannerAds = 106,
  AppLaunches = 108,
};

inline constexpr DataType kAllDataTypes[] = {
    DataType::Money,
    DataType::Vibration,
    DataType::Sounds,
    DataType::Music,
    DataType::LastPauseTime,
    DataType::FirstTimeOpened,
    DataType::LastOpenedScene,
    DataType::GlobalLevel,
    DataType::AdsTickets,
    DataType::ForcedAds,
    DataType::DeveloperMode,
    DataType::TotalMoneyCollected,
    DataType::TotalMoneyCollectedWithExp,
    DataType::Experience,
    DataType::TutorialStepIndex,
    DataType::PlayerStackSizeLevel,
    DataType::PlayerStackingSpeedLevel,
    DataType::PlayerSpeedLevel,
    DataType::BannerAds,
    DataType::AppLaunches,
};

// The value type of an entry and of its file.
enum class DataFormatType : int32_t { String = 0, Int = 1, Float = 2, Vector3 = 3, Bool = 4, Long = 5 };

}  // namespace ps
