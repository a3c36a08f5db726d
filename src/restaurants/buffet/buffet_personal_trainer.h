#pragma once
// The buffet's personal trainer beside the upgrade station: now and then it goes through a little exercise, and
// while the player's upgrade menu is open it stands by and claps at every upgrade.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/component.h"

namespace ps {

class Animator;

class BuffetPersonalTrainer : public Component {
 public:
  static constexpr float kFirstPause = 5;        // seconds before the first exercise
  static constexpr float kReturnSeconds = 0.5f;  // back to its place before each exercise
  static constexpr float kPickSeconds = 1;       // the exercise's pick is held this long
  static constexpr float kPollSeconds = 1;       // while an exercise plays
  static constexpr float kRestSeconds = 3;       // between exercises
  static constexpr float kMinPick = 0.11f;       // picks are drawn from here to 1; 0 means none

  Ref<Animator> animator;  // the one on its own object, found when created
  Vec3 origLocalPosition{0};
  Vec3 origLocalEulerAngles{0};
  bool inUse = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetInUse();
  void SetNotInUse();
  void Cheer();

 private:
  Routine Idle();
  void StartIdle();
  void StopIdle();

  RoutineHandle idle_;
};

}  // namespace ps
