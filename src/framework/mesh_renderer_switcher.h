#pragma once
// Hides every mesh below its object, and brings back exactly those that were shown when it was created.
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace ps {

class MeshRendererSwitcher : public Component {
 public:
  void Awake() override;
  void SetState(bool enabled);

 private:
  struct MeshHolder {
    Ref<MeshRenderer> meshRenderer;
    bool originalEnabled;
  };
  std::vector<MeshHolder> meshHolders_;
};

// Relays an animation event to another object as an engine message.
class AnimationEventProxy : public Component {
 public:
  Ref<GameObject> target;
  void SetClothes();
  bool OnMessage(std::string_view name) override;
};

}  // namespace ps
