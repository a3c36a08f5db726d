#include "engine/render/character_skin.h"

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"

namespace ps {

namespace {

// The child of parent named like the node, or nullptr.
Transform* ChildNamed(const Transform& parent, const std::string& name) {
  for (Transform* child : parent.children())
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

// Gives the joint the node's pieces: renderers are reused in order, added when too few, and switched off
// when the node has fewer pieces (a hat taken off).
void Dress(GameObject& joint, const ModelNode& node) {
  std::vector<MeshRenderer*> renderers = joint.GetComponents<MeshRenderer>();
  for (size_t i = 0; i < node.pieces.size(); ++i) {
    if (i < renderers.size()) {
      renderers[i]->mesh = node.pieces[i].mesh;
      renderers[i]->material = node.pieces[i].material;
      renderers[i]->SetEnabled(true);
    } else {
      joint.AddComponent<MeshRenderer>(node.pieces[i].mesh, node.pieces[i].material);
    }
  }
  for (size_t i = node.pieces.size(); i < renderers.size(); ++i) renderers[i]->SetEnabled(false);
}

void DressTree(Transform& parent, const ModelNode& node) {
  for (const ModelNode& child : node.children)
    if (Transform* joint = ChildNamed(parent, child.name)) {
      Dress(joint->gameObject(), child);
      DressTree(*joint, child);
    }
}

}  // namespace

GameObject& CharacterSkin::Build(const CharacterLook& look) {
  if (built_) {
    SetLook(look);
    return ChildNamed(transform(), "Hips")->gameObject();
  }
  built_ = true;
  look_ = look;
  return BuildCharacter(gameObject(), look);
}

void CharacterSkin::SetLook(const CharacterLook& look) {
  look_ = look;
  // The figure is copied: the library's reference may not outlive its next build.
  const ModelNode figure = world().Get<ModelLibrary>().Character(look);
  DressTree(transform(), figure);
}

}  // namespace ps
