#pragma once
// A recipe machine: once each recipe row's sink holds its amount and the product pile has room, it gathers
// all those ingredients into one bundle and cooks the bundle as one input. It announces itself on the hub.
#include <vector>

#include "floor/conveyor_transformer.h"
#include "floor/recipe_row.h"

namespace ps {

class Cooker : public ConveyorTransformer {
 public:
  static constexpr float kCookerLoopStep = 0.15f;  // seconds between looks for a full recipe
  static constexpr float kShakeStrength = 0.15f;

  Ref<MeshRenderer> progressRenderer;  // the radial ring
  Ref<Transform> combineLocation;      // where bundles are made; the cooker itself when unset
  Ref<Transform> machine;              // shakes while cooking
  TweenRef radialTween;
  Ref<ParticleSystem> cookingEffect;
  std::vector<CookerSinkSetup> cookerSinkSetups;  // the recipe rows, in gathering order

  void OnEnable() override;
  void OnDisable() override;

  bool CheckIfCanStart() override;
  void SetSourceAndSinks() override;
  // Some recipe row still has a free place.
  bool CanReceiveResources() const { return RecipeHasRoom(cookerSinkSetups); }

 protected:
  void OnStartStep() override;
  void OnImprovingStart(Item& input) override;
  void OnImprovingEnd(Item& product) override;

 private:
  Routine BeginAtEndOfFrame();
  Routine Handle();
};

}  // namespace ps
