#pragma once
// The physics of the world: which colliders stand where, what overlaps what, and the step that moves the
// rigid bodies and reports trigger and collision contacts. Queries see every collider where it stands at
// the moment of the query, and fill the caller's buffers without allocating, so the game can ask every frame.
//
// Trigger contacts are reported for each pair where one side is a trigger and at least one side moves with
// a Rigidbody or a CharacterController: Enter at the first step they overlap by exact shape, Stay at every
// step after, Exit when they part or when either side is disabled, deactivated or destroyed (then at once,
// to the side that is still there). Every report reaches the components of the collider's object and, for a
// collider on a body's child, of the body's object too; reports come in the order of the colliders' creation.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"
#include "engine/physics/geometry.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace ps {

class Rigidbody;
class CharacterController;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0, 0, 0};   // world position where the ray (or swept sphere) first touches
  Vec3 normal{0, 1, 0};  // unit surface normal there, facing the caster
  float distance = 0;    // along the direction from the origin, world units
};

class Physics final : public WorldService {
 public:
  explicit Physics(World& world);
  ~Physics() override;

  Vec3 gravity{0, -9.81f, 0};  // m/s^2

  void Run(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;
  // Moves the bodies by dt seconds and reports contacts. The frame calls it; tests may call it directly.
  void Step(float dt);

  // Colliders whose shape meets the sphere, by creation order; at most `capacity` are written.
  int OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, Collider** buffer, int capacity,
                    QueryTriggers triggers = QueryTriggers::Collide);
  int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask,
                 Collider** buffer, int capacity, QueryTriggers triggers = QueryTriggers::Collide);
  int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask, Collider** buffer,
                     int capacity, QueryTriggers triggers = QueryTriggers::Collide);
  bool CheckSphere(const Vec3& center, float radius, uint32_t layerMask = Layers::kAll,
                   QueryTriggers triggers = QueryTriggers::Collide);
  // The nearest collider along the ray; colliders the origin starts inside are not hit.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
               QueryTriggers triggers = QueryTriggers::Collide);
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t layerMask,
                  RaycastHit* hit, QueryTriggers triggers = QueryTriggers::Collide);

  // Brings every collider's shape up to date with its transform; queries and the step do it themselves.
  void SyncTransforms();
  // The same for the colliders that move with a body only.
  void SyncBodies();

  // Used by the physics components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void OnMoverChanged() { ++moverGeneration_; }
  // A body or controller going away: the colliders riding on it stop naming it at once.
  void ForgetMover(Component& mover);

  struct Proxy {
    // What every sync reads comes first, to keep the scan over thousands of resting pieces in few cache lines.
    Collider* collider = nullptr;  // null while the slot is free
    const Transform* transform = nullptr;
    const Transform* parent = nullptr;  // a new parent may bring a new body to ride on
    uint64_t version = 0;               // the transform version the shape was built at
    uint64_t moverGeneration = 0;
    Collider::Params params{};
    bool trigger = false;  // the collider's isTrigger as of the last sync
    uint64_t id = 0;       // the collider's creation id
    WorldShape shape;
    Aabb bounds;
    Rigidbody* body = nullptr;                  // the body it moves with, if any
    CharacterController* controller = nullptr;  // the controller it moves with, if any
    mutable uint64_t stamp = 0;                 // de-duplicates a query's candidates
    bool Moves() const { return body != nullptr || controller != nullptr; }
  };
  const Proxy* ProxyOf(const Collider& c) const;
  // Every registered proxy meeting the box, in creation order (reused storage: valid until the next call).
  const std::vector<const Proxy*>& Candidates(const Aabb& box);

 private:
  friend class RigidbodySolver;
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Event {
    EventKind kind;
    Ref<Collider> receiver;  // its object (and its body's object) hear of it
    Ref<Collider> other;
    Collision collision;
    bool cancelled = false;  // its pair parted before it was delivered
  };
  using PairKey = std::pair<uint64_t, uint64_t>;
  struct TriggerPair {
    Ref<Collider> a, b;     // a has the lower id
    bool touching = false;  // found overlapping in this step
    bool entered = false;   // Enter has been reported
  };

  void Refresh(Proxy& p);
  void WakeBodiesNear(const Aabb& box);
  bool Accepts(const Proxy& p, uint32_t layerMask, QueryTriggers triggers) const;
  int Collect(const WorldShape& shape, uint32_t layerMask, Collider** buffer, int capacity, QueryTriggers triggers);
  bool Sweep(const WorldShape& shape, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
             QueryTriggers triggers);
  void FindTriggerPairs();
  void ReportTriggerPairs();
  void Queue(EventKind kind, Collider& receiver, Collider& other, const Collision* collision = nullptr);
  void Deliver();
  void DeliverTo(const Event& e, GameObject& object);
  void ExitPairsOf(const Collider& collider);
  bool CancelPendingEnter(const Collider& receiver, const Collider& other);

  std::vector<Proxy> proxies_;
  std::vector<int> freeSlots_;
  BroadPhase broad_;
  std::vector<Ref<Rigidbody>> bodies_;  // creation order
  uint64_t moverGeneration_ = 1;
  uint64_t stamp_ = 0;
  std::vector<const Proxy*> candidates_;
  std::map<PairKey, TriggerPair> triggerPairs_;
  // A pair touching at the last step, for OnCollisionEnter; the slots are trusted only while their ids match.
  struct BodyContact {
    PairKey key;
    int slots[2];
    bool operator<(const BodyContact& o) const { return key < o.key; }
    bool operator==(const BodyContact& o) const { return key == o.key; }
  };
  bool SleepsAt(int slot, uint64_t id) const;
  int SlotOf(const Proxy& p) const { return static_cast<int>(&p - proxies_.data()); }
  std::vector<BodyContact> bodyContacts_;  // sorted by key
  std::vector<Event> events_;
  bool delivering_ = false;
  size_t delivered_ = 0;                   // events_ before this index have been delivered
  std::vector<Ref<Component>> listeners_;  // reused while delivering
};

}  // namespace ps
