#pragma once
// The portal out of a restaurant: the arch with its turning swirl and floating gem, the pad in front of it
// that opens the travel menu, the camera that frames the arch while the menu is open, and the travel's effect
// (a rising shimmer, a burst of glints and the scene load).
#include <string>

#include "scenes/kit/kit.h"

namespace ps {

class EnterZone;
class VirtualCamera;
class WorldPortal;

namespace kit {

struct PortalOptions {
  // The scene the travel opens; empty: the food street. A name that is not a scene of the game opens the
  // loading scene instead, which opens the stored restaurant (or the first one).
  std::string destination;
  // Travelling makes the destination the scene the game opens. Never the food street: it is no restaurant, and its
  // back button and the next start return to the restaurant the player left.
  bool setAsCurrent = true;
  Vec3 padOffset{0, 0.01f, 1.7f};  // the pad's middle, in the portal's frame (its front is +z)
  float padSeconds = 1;            // of standing still on the pad before the menu opens
  // The menu covers the lower part of the screen: the camera stands in front of the arch and above it, so
  // that the arch and the player on the pad show in the upper part of the view. Both in the portal's frame.
  Vec3 cameraOffset{0, 10, 9};
  Vec3 cameraTarget{0, 0.5f, 1.2f};
  float cameraFieldOfView = 40;
};

struct PortalParts {
  WorldPortal& portal;
  EnterZone& pad;
  VirtualCamera& camera;
};

// `hud` receives the travel menu.
PortalParts Portal(World& world, GameObject& hud, const Spot& at, const PortalOptions& options = {});

// The food street, where every portal but the juice bar's leads.
inline constexpr const char* kFoodMallScene = "FoodMall";

}  // namespace kit
}  // namespace ps
