#pragma once
// The frame every restaurant scene stands in: the stores, the game object with the restaurant's level stats
// and experience table, the publisher facade and the advert entry, sound, the camera rig that follows the
// player, the sun and the sky, the HUD with touch input and the joystick, focus arbitration, the swipe hint
// and its hand, the level-up screen, the interstitial countdown, offline earnings (wired to the floor plan's tip
// jar when it has one), the player's upgrades (on their own when the floor plan has no upgrade station) and the
// boosts. The scene's own floor plan is built in between, at the one place where its components start after the
// framework's and before the boosts are announced.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "framework/restaurant_type.h"
#include "ui/hud_builder.h"

namespace ps {

class CameraHandler;
class CommonLevelStats;
class ExperienceManager;
class FocusHandler;
class GameHandler;
class GameObject;
class Transform;
class VirtualCamera;
class World;

namespace kit {

struct RestaurantParts {
  GameHandler* game = nullptr;
  std::shared_ptr<CommonLevelStats> levelStats;
  ExperienceManager* experience = nullptr;
  CameraHandler* cameraHandler = nullptr;
  // Follows cameraTarget until the floor plan points it at the player.
  VirtualCamera* playingCamera = nullptr;
  Transform* cameraTarget = nullptr;
  HudParts hud;
  FocusHandler* focus = nullptr;
};

struct RestaurantSetup {
  std::string scene;  // the scene's registered name; its music starts when it opens
  RestaurantType type = RestaurantType::Tutorial;
  std::string palette;         // assets/models/palettes/<palette>.json
  std::string levelStats;      // asset path of the level-stats table, e.g. "balance/juice_bar_levels.json"
  std::string levelStatsId;    // save id of the restaurant's progress; unique across the game
  std::string experience;      // asset path of the experience table
  std::string music;           // sound id of the restaurant's loop
  Vec3 cameraTarget{0, 0, 0};  // where the camera looks until the player exists
  // The restaurant's own things: floor, machines, counters, customers, staff, the player.
  std::function<void(World&, RestaurantParts&)> floorPlan;
};

// The camera: 50 degrees down, about 13 m across a portrait screen at the target.
inline constexpr float kCameraPitch = 50;        // degrees below the horizon
inline constexpr float kCameraFieldOfView = 48;  // vertical, degrees
inline constexpr float kCameraDistance = 26;     // metres from the target
inline constexpr float kCameraDamping = 0.35f;   // seconds to close most of the way to the target

struct RoadStop;
// The setup of a restaurant on the road, with its scene's names; the scene adds its camera target and floor plan.
RestaurantSetup RoadSetup(const RoadStop& stop);

// Builds the restaurant inside the scene's build batch and returns what the floor plan was given.
RestaurantParts Restaurant(World& world, const RestaurantSetup& setup);

}  // namespace kit
}  // namespace ps
