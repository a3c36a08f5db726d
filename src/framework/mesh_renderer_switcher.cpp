/*
 * Records the state of the renderers found at Awake and masks later requests with it; a second
 * component passes SetClothes messages on to its target.
 */
#include "framework/mesh_renderer_switcher.h"

namespace ps {

void MeshRendererSwitcher::Awake() {
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>())
    meshHolders_.push_back({Ref<MeshRenderer>(r), r->enabled()});
}

void MeshRendererSwitcher::SetState(bool enabled) {
  // A renderer that was off at Awake stays off even for true.
  for (const MeshHolder& h : meshHolders_)
    if (MeshRenderer* r = h.meshRenderer.Get()) r->SetEnabled(enabled && h.originalEnabled);
}

void AnimationEventProxy::SetClothes() {
  if (GameObject* g = target.Get()) g->SendMessage("SetClothes");
}

bool AnimationEventProxy::OnMessage(std::string_view name) {
  if (name != "SetClothes") return false;
  SetClothes();
  return true;
}

}  // namespace ps
