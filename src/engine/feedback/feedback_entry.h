#pragma once
// The things a feedback player can do. Each entry waits `delay` seconds (after the player's start, or after
// the previous entry when the player runs in sequence) and then lasts `duration` seconds.
#include <functional>
#include <string>
#include <variant>

#include "engine/audio/track.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/transform.h"

namespace ps {

struct SoundFeedback {
  std::string soundId;
  Track track = Track::Effects;
  float minPitch = 1;  // a pitch is picked in minPitch..maxPitch each time (0.25..4)
  float maxPitch = 1;
  float volume = 1;  // 0..1
};

struct HapticFeedback {
  float seconds = 0.03f;  // vibration length, 0..1
};

// A springy kick of a transform that settles back where it was: the scale grows by `amount` and rebounds,
// or the position shakes by up to `amount` and calms down.
struct PunchFeedback {
  enum class Mode { Scale, Position };
  Mode mode = Mode::Scale;
  Ref<Transform> target;          // the player's own transform when empty
  Vec3 amount{0.2f, 0.2f, 0.2f};  // scale: fraction added per axis; position: local units per axis
  float frequency = 6;            // spring oscillations per second, > 0
  float damping = 0.35f;          // fraction of critical damping, 0..1
};

// Starts a particle effect. The effects service is not part of the player, so that it stays free of
// rendering: `play` is whatever starts the effect, or else the child named `child` is sent the message
// "Play", which an effect component answers.
struct ParticlesFeedback {
  std::function<void()> play;
  std::string child;  // a path below the player's object, as Transform::Find takes it
};

// Loads a scene; the game sets `scene` before playing.
struct SceneFeedback {
  std::string scene;
  bool async = false;
};

struct FeedbackEntry {
  float delay = 0;     // seconds, >= 0
  float duration = 0;  // seconds, >= 0: how long the entry runs (punches), and in a sequence holds the next back
  std::variant<SoundFeedback, HapticFeedback, PunchFeedback, ParticlesFeedback, SceneFeedback> action;
};

}  // namespace ps
