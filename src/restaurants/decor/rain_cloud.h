#pragma once
// A little cloud that drips droplets for ever: each one starts in a disc under the cloud and falls straight to
// a fixed depth at a steady pace, then goes. The cloud's model breathes in scale while it rains.
#include <cstdint>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace ps {

class RainCloud : public Component {
 public:
  static constexpr float kPulseDelay = 0.5f;  // seconds before the model starts to breathe

  Template droplet;                  // what each droplet is copied from
  float spawnRadius = 0.5f;          // metres: radius of the disc the droplets start in
  float spawnRate = 2.2f;            // droplets per second, > 0
  int32_t fallDistance = 0;          // metres: droplets fall to the world height minus this
  float fallSpeed = 3;               // a fall lasts fallDistance / fallSpeed seconds, > 0
  Ref<Transform> cloudModel;         // optional: pulsed in scale
  float cloudWiggleInterwal = 0.5f;  // divides the pulse's duration, > 0
  float cloudScaleStregth = 0.8f;    // factor on the model's scale at the far end of the pulse

  void Start() override;
  // Seconds one way of the model's pulse.
  float PulseSeconds() const;
  // Seconds a droplet takes to fall, wherever it starts.
  float FallSeconds() const;

 private:
  Routine HandleRain();
  void Drip();
};

}  // namespace ps
