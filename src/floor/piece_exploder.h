#pragma once
// A breakable model: its parts fly apart under physics and vanish a few seconds later. The tip jar bursts with it.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class FeedbackPlayer;
class GameObject;

enum class PieceExploderColliderType : int32_t { Sphere = 0, Box = 1, Mesh = 2 };
// FromRoot pushes every part away from the exploder; any other value gives random directions.
enum class PieceExploderExplosionType : int32_t { FromRoot = 0 };

class PieceExploder : public Component {
 public:
  Ref<GameObject> piecesRoot;             // its direct children are the parts
  Ref<FeedbackPlayer> explosionFeedback;  // optional
  PieceExploderColliderType colliderType = PieceExploderColliderType::Sphere;
  float colliderRadius = 0.001f;  // metres, for spheres
  bool convex = true;             // mesh parts collide by their convex outline
  Vec3 boxSize{1, 1, 1};          // metres, for boxes (and the outline of a mesh part)
  float timeToLive = 3;           // seconds the parts stay after a burst
  bool initialized = false;

  void Start() override { Initialize(); }
  // Gives every part a body and a solid collider, once, and hides the parts.
  void Initialize();
  void Explode();
  void Explode(const Vec3& force);
  void Explode(PieceExploderExplosionType explosionType, float magnitude);

 private:
  void HideLater();
};

}  // namespace ps
