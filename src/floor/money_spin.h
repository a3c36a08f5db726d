#pragma once
// Turns every lying money piece's model from one clock, once a frame after the components' Update. A rain
// leaves thousands of pieces on the floor, and a tween of its own for each cost most of such a frame; here a
// piece is a few numbers in one list. A piece joins when it starts spinning and is dropped at the next pass
// after it stops or dies, so stopping costs no search.
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/world.h"

namespace ps {

class Money;

class MoneySpin final : public WorldService {
 public:
  static constexpr float kSecondsPerTurn = 2;

  explicit MoneySpin(World& world) : WorldService(world) {}
  void Run(FramePhase phase) override;

  // The clock's turn about the up axis now. A piece keeps its rotation at its start less this turn, so that
  // each frame costs one sine for all pieces rather than one for each.
  Quat Turn() const;
  // Adds a piece that has just started spinning; Money::StartRotation calls it.
  void Add(Money& piece);
  // Pieces in the list, including those stopped since the last pass.
  int count() const { return static_cast<int>(pieces_.size()); }

 private:
  std::vector<Ref<Money>> pieces_;
  double clock_ = 0;
};

}  // namespace ps
