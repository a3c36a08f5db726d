#pragma once
// Fills cups into drinks, and keeps the cups in circulation at half of its sink's room: every level that
// raises the room brings the missing cups; cups are never taken away.
#include "engine/feedback/feedback_player.h"
#include "floor/add_initial_items.h"
#include "floor/conveyor_transformer.h"

namespace ps {

class DrinkFiller : public ConveyorTransformer {
 public:
  static constexpr float kTapShakeStrength = 5;

  Ref<MeshRenderer> progressRenderer;
  Ref<Transform> tapModel;  // shakes while filling
  TweenRef radialTween;
  Ref<AddInitialItems> addInitialItemsCups;  // the cup supply
  Ref<FeedbackPlayer> feedbackPlayer;        // runs while filling
  int32_t addedExtraCups = 0;                // cups added on top of the supply's own count

  void OnEnable() override;
  void Upgrade(bool skipStatUpgrade) override;
  void HandleNewCups();

 protected:
  void OnStartStep() override;
  void OnImprovingStart(Item& input) override;
  void OnImprovingEnd(Item& product) override;
};

}  // namespace ps
