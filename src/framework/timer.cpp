/*
 * Counts seconds by adding up clock differences on demand, with no tick of its own. While the
 * timer runs, lastRefreshTime_ marks the moment up to which elapsed is complete; the time queries
 * here first go through RefreshTime, which adds the seconds since then and moves the mark. Save
 * writes elapsed together with the clock time, and Load adds what passed in between.
 */
#include "framework/timer.h"

#include "engine/core/log.h"
#include "framework/game_saver.h"
#include "framework/serializable_json.h"
#include "framework/util.h"

namespace ps {

Timer::Timer(World& world, std::string id, bool startTimer) : world_(&world), id_(std::move(id)) {
  // Started before Load, so a readable saved record overrides it: a timer saved while paused stays
  // paused even with startTimer set.
  if (startTimer) ResetAndResume();
  Load();
  // A running record loaded without a reference time counts from the load.
  lastRefreshTime_ = Now();
}

int64_t Timer::Now() const { return Util::GetTimeInSeconds(*world_); }

Timer& Timer::SetCountdown(int64_t seconds) {
  countdownDuration_ = seconds;
  return *this;
}

Timer& Timer::MoveTime(int64_t seconds) {
  savedData_.elapsed = SaturatingAdd(savedData_.elapsed, seconds);
  return *this;
}

void Timer::Resume() {
  if (savedData_.elapsed < 0) {
    LogWarning("Timer was not started yet");
    savedData_.elapsed = 0;
  }
  savedData_.isRunning = true;
  lastRefreshTime_ = Now();
}

void Timer::ResetAndResume() {
  savedData_.elapsed = 0;
  Resume();
}

void Timer::Pause() {
  RefreshTime();
  savedData_.isRunning = false;
}

void Timer::RefreshTime() {
  if (!savedData_.isRunning) return;
  const int64_t now = Now();
  savedData_.elapsed = SaturatingAdd(savedData_.elapsed, now - lastRefreshTime_);
  lastRefreshTime_ = now;
}

int64_t Timer::GetElapsedSeconds() {
  RefreshTime();
  return savedData_.elapsed;
}

int64_t Timer::GetCountdownRemaining() {
  RefreshTime();
  // The countdown is not part of the saved record and must be set again after construction; until
  // then this is 0. With 300 set, 120 elapsed leaves 180 and 450 leaves 0.
  return std::max<int64_t>(countdownDuration_ - savedData_.elapsed, 0);
}

bool Timer::IsCountdownFinished() { return GetCountdownRemaining() == 0; }

bool Timer::IsExisting() {
  RefreshTime();
  return savedData_.elapsed > 0;
}

void Timer::Save() {
  RefreshTime();
  savedData_.savedTime = Now();
  GameSaver* saver = GameSaver::Instance();
  if (!saver) return;
  Json j;
  j["isRunning"] = savedData_.isRunning;
  j["elapsed"] = savedData_.elapsed;
  j["savedTime"] = savedData_.savedTime;
  saver->SetData("timer-" + id_, j.dump());
}

void Timer::Load() {
  GameSaver* saver = GameSaver::Instance();
  const std::string* text = saver ? saver->GetData("timer-" + id_) : nullptr;
  if (!text) return;
  const Json j = Json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("isRunning") || !j.contains("elapsed") || !j.contains("savedTime") ||
      !j["isRunning"].is_boolean() || !j["elapsed"].is_number_integer() || !j["savedTime"].is_number_integer()) {
    LogWarning("Timer {}: the saved record is unreadable; it starts again", id_);
    return;
  }
  savedData_.isRunning = j["isRunning"].get<bool>();
  savedData_.elapsed = j["elapsed"].get<int64_t>();
  savedData_.savedTime = j["savedTime"].get<int64_t>();
  // Saved with 40 elapsed at clock 1000 and loaded at 1600, a running timer continues from 640.
  if (savedData_.isRunning) savedData_.elapsed = SaturatingAdd(savedData_.elapsed, Now() - savedData_.savedTime);
}

}  // namespace ps
