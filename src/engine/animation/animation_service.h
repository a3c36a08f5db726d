#pragma once
// Drives every Animator after the game's Update, in scaled time, in the order the animators woke; and loads
// the animation assets once per world: <assetDir>/animations/clips/<name>.json and controllers/<name>.json.
// Only figures that the main camera may see are posed: the others keep their clocks, events and transitions
// going but leave their joints as they are, which is most of an animator's cost. Without a main camera every
// figure is posed.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace ps {

class Animator;
class Camera;

class AnimationService : public WorldService {
 public:
  using WorldService::WorldService;

  void Run(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;
  void Register(Animator& animator);

  // Both throw AnimationLoadError naming the file and key at fault; a good asset is read once.
  std::shared_ptr<const AnimationClip> Clip(std::string_view name);
  std::shared_ptr<const AnimatorController> Controller(std::string_view name);

  size_t animatorCount() const { return animators_.size(); }

 private:
  std::string AssetPath(std::string_view folder, std::string_view name) const;
  // The main camera's view for this frame; false when there is no main camera.
  bool TakeView();
  bool MaySee(const Vec3& point) const;

  std::vector<Ref<Animator>> animators_;
  Ref<Camera> camera_;
  uint64_t cameraSearchedAt_ = 0;  // frame of the last search for a main camera
  Vec4 viewPlanes_[6];             // facing inwards, in metres
  bool holesToSweep_ = false;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace ps
