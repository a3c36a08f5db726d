#pragma once
// The player's character, whole: the capsule it walks in, the figure that stands out from customers and staff,
// its animation, the pile it carries in its hands, the wallet with its pick-up volume and the bills on its back,
// the joystick movement with its dust and boost trails, its clothes for each main title, and its scripted
// reactions. Every restaurant places it the same way; the scene then hands the camera target to its camera.
#include <cstdint>
#include <vector>

#include "floor/player_clothes.h"
#include "floor/player_promotion.h"
#include "scenes/kit/kit.h"

namespace ps {

class CarryAnimationController;
class CharacterSkin;
class PlayerFreeBase;
class PlayerMoneyStack;
class PlayerReactions;
class PlayerResources;
class Stacker;
class VirtualCamera;

namespace kit {

struct PlayerOptions {
  bool disableControls = false;  // the scene starts the controls itself (a cut scene first)
  // Steps of the promotion by money rises; none by default, since a step takes the carrying away.
  std::vector<PromtionStep> promotionSteps;
};

struct PlayerParts {
  GameObject& player;       // tagged "Player"; its position is the player's
  Transform& cameraTarget;  // what the playing camera follows (the reactions keep its rotation)
  Transform& body;          // the figure, turned to face the motion
  PlayerFreeBase& movement;
  Stacker& stacker;
  PlayerResources& wallet;
  PlayerMoneyStack& moneyStack;
  CarryAnimationController& animation;
  PlayerClothes& clothes;
  PlayerPromotion& promotion;
  PlayerReactions& reactions;
  VirtualCamera& reactionCamera;  // the forced walk's view, at the lowest priority until focused
};

// The level table's main titles: the first holds two levels, each next one three.
std::vector<int32_t> MainTitleLevels(int title);
inline constexpr int kMainTitles = 5;

// The player's look in each main title, the first first: the red cap and shoes mark the player throughout.
std::vector<PlayerCharacterData> PlayerLooks();

PlayerParts Player(World& world, const Spot& at, const PlayerOptions& options = {});

// A dressed player figure without movement or wallet (the level-up screen's preview character): its clothes
// follow the level and its animator plays the worker's states.
PlayerClothes& PlayerFigure(World& world, const Spot& at);

}  // namespace kit
}  // namespace ps
