#pragma once
// Dresses a character for the player's experience level: pieces of clothing switch on and off, and the figure
// takes the look of its level. The player wears it, and so does the level-up screen's preview character, which
// its screen drives through SetClothes, PlayAnimations and SetTrigger.
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/character_builder.h"
#include "engine/scene/component.h"

namespace ps {

class Animator;
class CarryAnimationController;
class CharacterSkin;
class GameObject;
class ParticleSystem;

// One piece of clothing and the levels at which it is worn.
struct PlayerClothesData {
  Ref<GameObject> item;
  std::vector<int32_t> levelsUsed;
};

// The figure's look (its meshes and materials) at some levels.
struct PlayerCharacterData {
  CharacterLook look;
  std::vector<int32_t> levelsUsed;
};

class PlayerClothes : public Component {
 public:
  std::vector<PlayerClothesData> clothes;
  std::vector<PlayerCharacterData> characters;
  Ref<CharacterSkin> skinnedMeshRenderer;
  Ref<CarryAnimationController> carryAnimationController;  // its animator is the character's
  bool handleOnEvent = false;                              // dress again at every LevelUpEnd
  std::vector<Ref<ParticleSystem>> changeClothesParticles;

  void Start() override;
  // The animation event "SetClothes".
  bool OnMessage(std::string_view name) override;

  // Dresses for the current level (0 without an experience manager).
  void HandleClothes();
  void HandleClothesWithLevel(int32_t level);
  // Particles, then HandleClothes.
  void SetClothes();
  void PlayAnimations(std::string_view name);
  void SetTrigger(std::string_view name);
  Animator* GetCurrentanimator() const;
};

}  // namespace ps
