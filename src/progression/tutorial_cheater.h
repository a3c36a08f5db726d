#pragma once
// A tutorial blocker on an upgrade pad: while applied, the pad cannot be paid (its trigger stays off) and its
// drop area and information tile are hidden. Lifting it gives the pad back and removes the blocker for good.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace ps {

class Collider;
class Upgrader;

class TutorialCheater : public Component {
 public:
  Ref<Upgrader> pad;                                                // found on the object when unset
  Ref<Collider> padCollider;                                        // the pad's trigger; found on the pad when unset
  std::vector<std::string> hiddenChildren{"DropArea", "TileInfo"};  // the pad's children hidden while applied
  bool activated = false;

  void Start() override;
  void ActivateCheat();
  void RemoveCheat();

 private:
  void Find();
  void ShowChildren(bool shown);
  Routine KeepColliderOff();
  RoutineHandle keepOff_;
};

}  // namespace ps
