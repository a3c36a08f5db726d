#pragma once
// One clock that turns drawables about the world's up axis, each through its own origin, at one speed. The
// turn is put on as they are drawn: thousands of turning objects (money lying on the floor) cost no transform
// updates between frames, and so no collider, trail or child checks either.
#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace ps {

class Turntable final : public WorldService {
 public:
  float secondsPerTurn = 2;  // game time for one whole turn, > 0

  explicit Turntable(World& world) : WorldService(world) {}
  // Advances the clock once a frame, after the components' Update, and works out the frame's turn once for
  // every drawable on the table.
  void Run(FramePhase phase) override;

  // The turn now. A drawable put on the table while shown at rotation r keeps being shown there if its own
  // rotation becomes inverse(Turn()) * r; taken off, it keeps its place if it takes Turn() times its own.
  Quat Turn() const { return turn_; }
  // `m` turned about the world's up axis through its own origin by the turn now.
  Mat4 Apply(const Mat4& m) const;

 private:
  double clock_ = 0;
  Quat turn_{1, 0, 0, 0};
  Mat4 turnMatrix_{1};
};

}  // namespace ps
