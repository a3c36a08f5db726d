#include "engine/animation/animation_service.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/animation/animation_loader.h"
#include "engine/animation/animator.h"
#include "engine/core/guard.h"

namespace ps {

void AnimationService::Register(Animator& animator) { animators_.emplace_back(animator); }

void AnimationService::OnComponentDestroyed(Component& component) {
  // Only marked here: this may run while the list is being walked.
  if (dynamic_cast<Animator*>(&component)) holesToSweep_ = true;
}

void AnimationService::Run(FramePhase phase) {
  if (phase != FramePhase::AfterUpdate) return;
  if (holesToSweep_) {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    holesToSweep_ = false;
  }
  const float delta = world().time().delta;
  // Indexing: an event handler may bring a new character, whose animator starts next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    Guarded("Animator", [&] { a->Advance(delta); });
  }
}

std::string AnimationService::AssetPath(std::string_view folder, std::string_view name) const {
  return fmt::format("{}/animations/{}/{}.json", world().assetDir(), folder, name);
}

std::shared_ptr<const AnimationClip> AnimationService::Clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  const std::string path = AssetPath("clips", name);
  auto clip =
      std::make_shared<const AnimationClip>(ParseAnimationClip(ReadAnimationAsset(path), path, std::string(name)));
  clips_.emplace(std::string(name), clip);
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationService::Controller(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  const std::string path = AssetPath("controllers", name);
  // A missing clip is reported at the controller's key that names it; a broken one with its own file and key.
  const ClipResolver resolve = [this](std::string_view clip) -> std::shared_ptr<const AnimationClip> {
    if (!clips_.count(clip) && !std::filesystem::exists(AssetPath("clips", clip))) return nullptr;
    return Clip(clip);
  };
  auto controller = std::make_shared<const AnimatorController>(
      ParseAnimatorController(ReadAnimationAsset(path), path, std::string(name), resolve));
  controllers_.emplace(std::string(name), controller);
  return controller;
}

}  // namespace ps
