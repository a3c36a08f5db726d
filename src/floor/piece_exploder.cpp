/*
 * Bursts a model by giving its parts impulses. Initialize adds the bodies that the Explode
 * overloads push, and parts without a body are skipped. Each burst shows the root first and ends
 * in HideLater, which switches it off after timeToLive.
 */
#include "floor/piece_exploder.h"

#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "framework/util.h"

namespace ps {

namespace {
constexpr float kDefaultUpForce = 6;
constexpr float kForceScatter = 0.3f;
constexpr float kSameSpot = 1e-5f;
}  // namespace

void PieceExploder::Initialize() {
  // Guards against a second body and collider on each part when called again.
  if (initialized || !piecesRoot) return;
  initialized = true;
  for (Transform* child : piecesRoot->transform().children()) {
    GameObject& part = child->gameObject();
    auto& body = part.AddComponent<Rigidbody>();
    body.useGravity = true;
    body.isKinematic = false;
    if (colliderType == PieceExploderColliderType::Sphere) {
      part.AddComponent<SphereCollider>().radius = colliderRadius;
    } else {
      // A mesh part collides by its outline box, which is convex.
      part.AddComponent<BoxCollider>().size = boxSize;
    }
  }
  piecesRoot->SetActive(false);
}

void PieceExploder::Explode() { Explode(Vec3{0, kDefaultUpForce, 0}); }

void PieceExploder::Explode(const Vec3& force) {
  if (!piecesRoot) return;
  piecesRoot->SetActive(true);
  const float strength = glm::length(force);
  // The scatter grows with the force: a push of 6 upwards gets a random extra of up to 1.8 in any
  // direction.
  for (Transform* child : piecesRoot->transform().children())
    if (auto* body = child->gameObject().GetComponent<Rigidbody>())
      body->AddForce(force + strength * (world().random().InsideUnitSphere() * kForceScatter), ForceMode::Impulse);
  HideLater();
}

void PieceExploder::Explode(PieceExploderExplosionType explosionType, float magnitude) {
  if (!piecesRoot) return;
  piecesRoot->SetActive(true);
  if (FeedbackPlayer* f = explosionFeedback.Get()) f->Play();
  const Vec3 centre = transform().position();
  for (Transform* child : piecesRoot->transform().children()) {
    auto* body = child->gameObject().GetComponent<Rigidbody>();
    if (!body) continue;
    // Not normalized, so random pushes vary in strength from nothing up to magnitude.
    Vec3 direction = world().random().InsideUnitSphere();
    if (explosionType == PieceExploderExplosionType::FromRoot) {
      const Vec3 away = child->position() - centre;
      // A part at the centre has no outward direction, and normalizing a zero vector would give
      // NaN; it gets no push.
      direction = glm::length(away) < kSameSpot ? Vec3{0} : glm::normalize(away);
    }
    body->AddForce(direction * magnitude, ForceMode::Impulse);
  }
  HideLater();
}

void PieceExploder::HideLater() {
  // Captured as a Ref because the root may be gone when the delay ends.
  Ref<GameObject> root = piecesRoot;
  StartRoutine(Util::Schedule(timeToLive, [root] {
    if (GameObject* g = root.Get()) g->SetActive(false);
  }));
}

}  // namespace ps
