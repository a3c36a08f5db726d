#pragma once
// Put on a flying plate: the first time it hits the ground, or a shard of another plate, it bursts into shards
// that scatter along its flight, and it goes. Anything else it hits, it bounces off.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace ps {

class FeedbackPlayer;

class AdsPlateShatterer : public Component {
 public:
  static constexpr const char* kGroundTag = "Ground";
  static constexpr const char* kShardTag = "PlateShard";
  static constexpr float kCarry = 0.5f;    // share of the plate's velocity the shards keep
  static constexpr float kScatter = 0.1f;  // of a random push in any direction
  static constexpr float kLift = 2;        // upwards
  static constexpr float kSpin = 0.3f;     // of magnitudePiece: a random twist of each shard

  Template brokenPlateTemplate;  // the shards; their objects carry rigid bodies
  float magnitudePiece = 5;      // newton seconds, scales each shard's push
  Ref<FeedbackPlayer> feedback;  // optional
  bool broken = false;

  void OnCollisionEnter(const Collision& collision) override;

 private:
  void Shatter();
};

}  // namespace ps
