/*
 * Small builders that the other kit files share. Empty does the placing, Marker adds a gizmo to
 * its result, and Model places a spawned model by the same rule, so a Spot means the same thing in
 * all three.
 */
#include "scenes/kit/kit.h"

#include "engine/navigation/nav_mesh_source.h"
#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"
#include "framework/draw_gizmo.h"

namespace ps::kit {
namespace {

void Place(GameObject& object, const Spot& at) {
  // Local values, set after the parent is known: the spot is read in the parent's frame.
  object.transform().SetLocalPosition(at.position);
  object.transform().SetLocalRotation(YawDegrees(at.yaw));
}

}  // namespace

GameObject& Empty(World& world, const std::string& name, const Spot& at) {
  GameObject& object = world.CreateObject(name, at.parent);
  Place(object, at);
  return object;
}

GameObject& Marker(World& world, const std::string& name, const Spot& at) {
  GameObject& object = Empty(world, name, at);
  object.AddComponent<DrawGizmo>();
  return object;
}

GameObject& Model(World& world, const std::string& model, const Spot& at) {
  GameObject& object = SpawnModel(world, model, at.parent);
  Place(object, at);
  return object;
}

void Block(GameObject& object, Vec3 size, Vec3 center) {
  auto& box = object.AddComponent<BoxCollider>();
  box.size = size;
  box.center = center;
  // The same centre and size as the collider, so that walkers plan around exactly what stops the
  // player.
  object.AddComponent<NavMeshSource>(NavMeshSource::Kind::Blocking, center, size);
}

}  // namespace ps::kit
