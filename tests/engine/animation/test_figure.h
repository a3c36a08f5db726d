/*
 * Builds a bare hierarchy of named joints for animation tests and finds joints in it by name.
 * Offsets are local to the parent, so heights add up down the chain: the feet joints rest at 0.95
 * - 0.05 - 0.42 - 0.42 = 0.06.
 */
#pragma once
// A jointed figure in its rest pose, as the character builder lays it out: 1.9 tall, facing +z, right side
// towards +x (or -x when mirrored), arms hanging, feet at y = 0.
#include <string>

#include "engine/scene/world.h"

namespace ps::fixture {

inline GameObject& BuildFigure(World& world, const std::string& name = "Figure", bool mirrored = false) {
  GameObject& root = world.CreateObject(name);
  auto joint = [&](const char* jointName, Transform& parent, Vec3 at) -> Transform& {
    GameObject& g = world.CreateObject(jointName, &parent);
    g.transform().SetLocalPosition(at);
    return g.transform();
  };
  Transform& hips = joint("Hips", root.transform(), {0, 0.95f, 0});
  Transform& spine = joint("Spine", hips, {0, 0.12f, 0});
  Transform& chest = joint("Chest", spine, {0, 0.22f, 0});
  Transform& neck = joint("Neck", chest, {0, 0.2f, 0});
  joint("Head", neck, {0, 0.08f, 0});
  joint("CarryRoot", chest, {0, -0.05f, 0.35f});
  for (const char* side : {"L", "R"}) {
    // The comparison acts as an exclusive or: R gets +1 and L gets -1, and mirroring swaps them
    // while the names stay.
    const float x = (side[0] == 'R') != mirrored ? 1.0f : -1.0f;
    const std::string s = std::string(".") + side;
    Transform& upperArm = joint(("UpperArm" + s).c_str(), chest, {0.2f * x, 0.14f, 0});
    Transform& lowerArm = joint(("LowerArm" + s).c_str(), upperArm, {0, -0.26f, 0});
    joint(("Hand" + s).c_str(), lowerArm, {0, -0.24f, 0});
    Transform& upperLeg = joint(("UpperLeg" + s).c_str(), hips, {0.1f * x, -0.05f, 0});
    Transform& lowerLeg = joint(("LowerLeg" + s).c_str(), upperLeg, {0, -0.42f, 0});
    joint(("Foot" + s).c_str(), lowerLeg, {0, -0.42f, 0});
  }
  return root;
}

// Searches only below the given figure, root included, so several figures in one world can share
// joint names. A missing name throws, so callers always get a valid reference.
inline Transform& Joint(GameObject& figure, const char* name) {
  std::vector<Transform*> stack{&figure.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name() == name) return *t;
    for (Transform* c : t->children()) stack.push_back(c);
  }
  throw std::runtime_error(std::string("no joint ") + name);
}

}  // namespace ps::fixture
