#pragma once
// Promotes a character as money keeps coming in: it counts every rise of the money total and, each time the
// count passes the next step's threshold, switches parts of the character on and off, hands it a new animator
// and lets it carry no more. The count runs from the start of the scene and is never reset.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/hub.h"

namespace ps {

class Animator;
class CarryAnimationController;
class GameObject;
class ParticleSystem;
class StackerStaff;

struct PromtionStep {
  std::vector<Ref<GameObject>> toEnable;
  std::vector<Ref<GameObject>> toRemove;
  int32_t threshold = 0;  // money rises counted before this step happens
  Ref<Animator> animator;
};

class PlayerPromotion : public Component {
 public:
  int64_t oldValue = -1;  // the last money total heard
  int32_t currentPromotionIndex = 0;
  std::vector<PromtionStep> promotionSteps;
  std::vector<Ref<ParticleSystem>> promotionParticles;
  Ref<CarryAnimationController> carryAnimationController;
  Ref<StackerStaff> stackerStaff;  // removed at the first promotion
  int32_t count = 0;               // rises counted so far, over all steps

  void Start() override;

  void HandlePromotion();
  void LevelUp(const PromtionStep& step);

 private:
  void OnMoneyChange(const HubPayload& payload);
};

}  // namespace ps
