/*
 * Matches the character's clothing and look to a level by searching the level list of each entry.
 * HandleClothes fetches the level and HandleClothesWithLevel applies it, from Start, from the
 * LevelUpEnd event if enabled, or from SetClothes. The animation calls go to the carry
 * controller's animator and do nothing without one.
 */
#include "floor/player_clothes.h"

#include <algorithm>

#include "engine/effects/particle_system.h"
#include "engine/render/character_skin.h"
#include "floor/carry_animation_controller.h"
#include "floor/experience_manager.h"
#include "framework/hub.h"

namespace ps {

namespace {
bool Holds(const std::vector<int32_t>& levels, int32_t level) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}
}  // namespace

void PlayerClothes::Start() {
  HandleClothes();
  if (handleOnEvent) Hub::on(HubEvent::LevelUpEnd, {this, &PlayerClothes::HandleClothes});
}

bool PlayerClothes::OnMessage(std::string_view name) {
  // False tells the caller that the message was not handled here.
  if (name != "SetClothes") return false;
  SetClothes();
  return true;
}

void PlayerClothes::HandleClothes() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  HandleClothesWithLevel(experience ? experience->GetLevel() : 0);
}

void PlayerClothes::HandleClothesWithLevel(int32_t level) {
  // Items whose list lacks the level are switched off, so no earlier outfit has to be remembered.
  for (const PlayerClothesData& piece : clothes)
    if (GameObject* item = piece.item.Get()) item->SetActive(Holds(piece.levelsUsed, level));
  // The last matching entry wins; with no match the current look stays.
  const PlayerCharacterData* chosen = nullptr;
  for (const PlayerCharacterData& character : characters)
    if (Holds(character.levelsUsed, level)) chosen = &character;
  if (chosen)
    if (CharacterSkin* skin = skinnedMeshRenderer.Get()) skin->SetLook(chosen->look);
}

void PlayerClothes::SetClothes() {
  for (const Ref<ParticleSystem>& particles : changeClothesParticles)
    if (ParticleSystem* p = particles.Get()) p->Play();
  HandleClothes();
}

Animator* PlayerClothes::GetCurrentanimator() const {
  const CarryAnimationController* carry = carryAnimationController.Get();
  return carry ? carry->animator.Get() : nullptr;
}

void PlayerClothes::PlayAnimations(std::string_view name) {
  if (Animator* animator = GetCurrentanimator()) animator->Play(name);
}

void PlayerClothes::SetTrigger(std::string_view name) {
  if (Animator* animator = GetCurrentanimator()) animator->SetTrigger(name);
}

}  // namespace ps
