#pragma once
// Washes dirty plates into clean plates and dirty cups into clean cups. The product chosen for the last
// dirty kind stays in force for an input of any other kind.
#include <vector>

#include "floor/conveyor_transformer.h"

namespace ps {

class DishWasher : public ConveyorTransformer {
 public:
  static constexpr float kHoseShakeStrength = 5;

  Ref<MeshRenderer> progressRenderer;
  std::vector<Ref<Transform>> hoses;  // shake while washing
  TweenRef radialTween;
  std::vector<Ref<ParticleSystem>> washingParticles;
  Template cleanCupItem;
  Template cleanPlateItem;

 protected:
  void OnStartStep() override;
  void OnImprovingStart(Item& input) override;
  void OnImprovingEnd(Item& product) override;
};

}  // namespace ps
