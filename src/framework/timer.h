#pragma once
// A wall-clock timer with an optional countdown that keeps counting while the game is closed. Saved under
// "timer-<id>" as {"isRunning":..,"elapsed":..,"savedTime":..}; all arithmetic in whole UTC seconds.
#include <cstdint>
#include <string>

namespace ps {

class World;

struct TimerSavedData {
  bool isRunning = false;
  int64_t elapsed = 0;    // seconds counted so far
  int64_t savedTime = 0;  // clock seconds at the last save
};

class Timer {
 public:
  Timer(World& world, std::string id, bool startTimer);

  Timer& SetCountdown(int64_t seconds);
  Timer& MoveTime(int64_t seconds);
  void Resume();
  void Pause();
  void ResetAndResume();
  void RefreshTime();
  int64_t GetElapsedSeconds();
  int64_t GetCountdownRemaining();
  bool IsCountdownFinished();
  bool IsExisting();
  // Refreshes first, so that no counted time is lost, then stores the record.
  void Save();
  void Load();

  const TimerSavedData& savedData() const { return savedData_; }
  const std::string& id() const { return id_; }

  static int32_t GetDays(int64_t v) { return static_cast<int32_t>(v / 86400); }
  static int32_t GetHours(int64_t v) { return static_cast<int32_t>(v / 3600); }
  static int32_t GetMinutes(int64_t v) { return static_cast<int32_t>((v % 3600) / 60); }
  static int32_t GetSeconds(int64_t v) { return static_cast<int32_t>(v % 60); }

 private:
  int64_t Now() const;
  World* world_;
  int64_t lastRefreshTime_ = 0;
  int64_t countdownDuration_ = 0;
  TimerSavedData savedData_;
  std::string id_;
};

}  // namespace ps
