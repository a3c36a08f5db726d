#pragma once
// The scene kit: one builder for each thing a restaurant's floor plan places. A builder creates the object with
// its finished model, colliders, navigation footprint, effects and sounds, wires the game's components, and
// returns the component the floor plan goes on to connect. Builders run inside the scene's build batch, so the
// fields set here are seen when the components wake.
#include <string>

#include "engine/core/math.h"

namespace ps {

class GameObject;
class Transform;
class World;

namespace kit {

// Where a thing stands: at `position`, turned by `yaw` degrees about the vertical axis, both in the frame of
// `parent` when one is given (a room that is revealed later, say) and in the world's otherwise.
struct Spot {
  Vec3 position{0, 0, 0};
  float yaw = 0;
  Transform* parent = nullptr;
};

// An empty object at a spot.
GameObject& Empty(World& world, const std::string& name, const Spot& at);
// An empty object that matters to the layout (a spawn point, a check point): authors' pictures show its gizmo.
GameObject& Marker(World& world, const std::string& name, const Spot& at);

// A model from the model library at a spot.
GameObject& Model(World& world, const std::string& model, const Spot& at);

// Makes an object solid: a box collider the player bumps into and a blocking box for the navigation mesh,
// both in the object's local frame.
void Block(GameObject& object, Vec3 size, Vec3 center);

}  // namespace kit
}  // namespace ps
