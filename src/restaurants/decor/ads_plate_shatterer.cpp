/*
 * A qualifying collision leads to Shatter, which hands the plate's motion on to freshly made
 * shards and then destroys the plate. The broken flag is set before anything else, so further
 * contacts of the same plate cannot burst it twice.
 */
#include "restaurants/decor/ads_plate_shatterer.h"

#include "engine/core/random.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace ps {

void AdsPlateShatterer::OnCollisionEnter(const Collision& collision) {
  if (broken || !collision.collider) return;
  const GameObject& hit = collision.collider->gameObject();
  if (hit.CompareTag(kGroundTag) || hit.CompareTag(kShardTag)) Shatter();
}

void AdsPlateShatterer::Shatter() {
  broken = true;
  const Rigidbody* own = gameObject().GetComponent<Rigidbody>();
  const Vec3 velocity = own ? own->velocity : Vec3{0};
  // Without a template the plate still plays its feedback and disappears, just without shards.
  if (brokenPlateTemplate.valid()) {
    GameObject& shards =
        world().Instantiate(brokenPlateTemplate, transform().position(), transform().rotation(), nullptr);
    shards.SetActive(true);
    Random& random = world().random();
    for (Rigidbody* body : shards.GetComponentsInChildren<Rigidbody>(true)) {
      // At a speed of 4 and a magnitudePiece of 5, a shard gets an impulse of 10 along the flight
      // and 10 upwards, plus at most 0.5 of scatter.
      const Vec3 push = velocity * kCarry + random.InsideUnitSphere() * kScatter + Vec3{0, 1, 0} * kLift;
      body->AddForce(push * magnitudePiece, ForceMode::Impulse);
      body->AddTorque(random.InsideUnitSphere() * kSpin * magnitudePiece, ForceMode::Impulse);
    }
  }
  if (FeedbackPlayer* f = feedback.Get()) f->Play();
  world().Destroy(gameObject());
}

}  // namespace ps
