#pragma once
// A list of feedback entries (sound, vibration, punch or shake, particles, scene load) played together or
// one after another, with an initial delay and a cooldown against repeats.
#include <vector>

#include "engine/feedback/feedback_entry.h"
#include "engine/scene/component.h"

namespace ps {

class FeedbackPlayer : public Component {
 public:
  std::vector<FeedbackEntry> entries;
  bool sequential = false;   // false: every entry counts its delay from the start
  float initialDelay = 0;    // seconds before the first entry, >= 0
  float cooldown = 0;        // seconds after a Play during which Play does nothing, >= 0
  bool useRealTime = false;  // true: runs on unscaled time, e.g. in a paused menu

  // Starts from the top, cutting any play in progress short. Returns false while cooling down.
  bool Play();
  // Ends at once; punched transforms go back to where they were.
  void Stop();
  bool IsPlaying() const { return playing_; }

  // The first entry of a kind, e.g. the sound whose pitch the game raises as a stack grows, or the scene
  // load whose destination it sets; nullptr when there is none.
  template <class T>
  T* First();

  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  struct Running {
    size_t entry;
    float startsAt;  // seconds since Play
    bool started = false;
    bool finished = false;
    Ref<Transform> target;
    Vec3 rest{0};  // scale or local position before the punch
  };
  void Step();
  void Begin(Running& run);
  void Advance(Running& run);
  void Restore(Running& run);
  void PlayParticles(const ParticlesFeedback& fx);
  double Now() const;  // seconds of game or real time, as useRealTime says

  std::vector<Running> running_;
  bool playing_ = false;
  float elapsed_ = 0;        // seconds since Play
  double lastPlay_ = -1e30;  // time of the last accepted Play
  uint64_t playFrame_ = 0;   // frame of the last accepted Play
};

template <class T>
T* FeedbackPlayer::First() {
  for (FeedbackEntry& e : entries)
    if (auto* t = std::get_if<T>(&e.action)) return t;
  return nullptr;
}

}  // namespace ps
