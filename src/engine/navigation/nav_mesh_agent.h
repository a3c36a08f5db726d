#pragma once
// A walker on the navigation mesh. SetDestination plans the whole path at once, so the path, its length and
// the destination are valid as soon as it returns. The Navigation service moves every enabled agent once a
// frame, after Update, in creation order: along its path corridor, round the others by priority, and out of
// jams. Disabling the component stops the agent and takes it out of avoidance; enabling it again puts it on
// the mesh point nearest its object.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/component.h"

class dtPathCorridor;

namespace ps {

class Navigation;

enum class NavPathStatus { Complete, Partial, Invalid };

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;             // m/s, top walking speed; >= 0
  float angularSpeed = 720;       // deg/s, how fast it turns to face where it walks; >= 0
  float acceleration = 8;         // m/s², speeding up, slowing down and swerving; > 0
  float stoppingDistance = 0.1f;  // m, it counts as arrived this near the end of its path; >= 0
  float radius = 0.35f;           // m, its body for avoidance; > 0
  float height = 1.9f;            // m, its body's height, for tools; the mesh's clearance is the settings'
  int avoidancePriority = 50;     // 0..99, lower is more important: it never gives way to a higher number
  bool autoBraking = true;        // slow down to stop at the destination rather than overshoot
  bool updatePosition = true;     // write the simulated position to the transform
  bool updateRotation = true;     // turn the transform to face the walking direction
  bool isStopped = false;         // hold still, keeping the path; others walk round it meanwhile

  // Plans a path to the mesh point nearest `target` at once. False when the agent is disabled, off the mesh,
  // or nothing walkable is near the target; a partial path (to the nearest reachable point) returns true.
  bool SetDestination(const Vec3& target);
  void ResetPath();
  // Moves straight to the mesh point nearest `position`, dropping the path. False when none is near.
  bool Warp(const Vec3& position);

  bool hasPath() const { return hasPath_; }
  bool pathPending() const { return false; }  // paths are planned at once
  NavPathStatus pathStatus() const { return pathStatus_; }
  Vec3 destination() const { return destination_; }       // the mesh point it is heading for
  float remainingDistance() const { return remaining_; }  // m, along the path; 0 without one
  bool isOnNavMesh() const;
  Vec3 velocity() const { return velocity_; }        // m/s
  Vec3 desiredVelocity() const { return desired_; }  // m/s, where the path alone would take it
  Vec3 nextPosition() const { return position_; }    // the simulated position, on the mesh
  // Arrived within the stopping distance and holding still there.
  bool hasArrived() const { return hasPath_ && arrived_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  bool Replan();
  bool Snap(const Vec3& near);
  float MeasureRemaining();
  float ArriveDistance() const;
  bool standing() const { return !hasPath_ || isStopped || arrived_; }
  // The settings as used: negative or not-a-number values count as 0.
  static float NonNegative(float v) { return v > 0 ? v : 0; }
  float topSpeed() const { return NonNegative(speed); }
  bool unjamming(double now) const { return now < unjamUntil_; }
  // One frame's walk, in the order the service calls them.
  void BeginStep();                          // notice moves by the game and mesh rebuilds
  Vec3 PathVelocity();                       // the velocity its path asks for (desiredVelocity)
  void Steer(const Vec3& chosen, float dt);  // accelerate towards the avoidance's choice and move
  void MoveTo(const Vec3& target);           // slide over the mesh towards a point, stopped by its edges
  void EndStep(float dt, double now);        // arrival, jams, facing, the transform

  Navigation* nav_ = nullptr;
  std::unique_ptr<dtPathCorridor> corridor_;
  uint64_t polyRef_ = 0;  // the mesh polygon it stands on; 0 when off the mesh
  Vec3 position_{0};
  Vec3 velocity_{0};
  Vec3 desired_{0};
  Vec3 steerTarget_{0};  // the path corner it is heading for this frame
  float roundSide_ = 0;  // +1 or -1 while going round a standing group by that side, else 0
  Vec3 requested_{0};    // where SetDestination asked for, kept for replanning after the mesh changes
  Vec3 destination_{0};
  float remaining_ = 0;
  // The way left beyond the path's first corner at the last full measure. The corners from there on do not
  // depend on where the walker stands before that corner, so while the first corner stays the same and the
  // corridor is only walked along, the way left is the distance to that corner and this.
  Vec3 tailCorner_{0};
  float tail_ = -1;  // m; < 0: measure in full
  // The first corners ahead, as the way left found them at the end of the last step. The next step steers by
  // them unless the walker, its corridor or the mesh changed in between; cornerCount_ < 0: find them again.
  static constexpr int kSteerCorners = 3;  // looked ahead for steering, the walker's own position included
  float corners_[kSteerCorners * 3] = {};
  unsigned char cornerFlags_[kSteerCorners] = {};
  uint32_t cornerPolys_[kSteerCorners] = {};
  int cornerCount_ = -1;
  uint64_t cornersMesh_ = 0;  // the mesh version they were found on
  bool hasPath_ = false;
  bool arrived_ = false;
  NavPathStatus pathStatus_ = NavPathStatus::Invalid;
  uint64_t writtenVersion_ = 0;  // the transform version it last wrote, to notice moves made by the game
  uint64_t meshVersion_ = 0;     // the mesh version the path was planned on
  // Jam breaking: the best remaining distance lately, how long it has not improved, and until when the
  // agent pushes through its equals.
  float bestRemaining_ = 0;
  float stuckSeconds_ = 0;
  double unjamUntil_ = -1;
};

}  // namespace ps
