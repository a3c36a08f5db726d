#include "engine/animation/animation_service.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/animation/animation_loader.h"
#include "engine/animation/animator.h"
#include "engine/core/guard.h"
#include "engine/render/camera.h"

namespace ps {
namespace {

// Metres round a figure's root within which the view must reach for it to be posed: its height, its arms and
// its shadow, so that nothing seen stands frozen.
constexpr float kSeenMargin = 3;
// Without a main camera one is looked for again this many frames later: a search walks every object.
constexpr uint64_t kCameraSearchFrames = 30;

}  // namespace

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
  const bool viewed = TakeView();
  // Indexing: an event handler may bring a new character, whose animator starts next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    const bool pose = !viewed || MaySee(a->transform().position());
    Guarded("Animator", [&] { a->Advance(delta, pose); });
  }
}

bool AnimationService::TakeView() {
  const Camera* kept = camera_.Get();
  if (!kept || !kept->isMain || !kept->isActiveAndEnabled()) {
    camera_ = nullptr;
    const uint64_t frame = world().time().frame;
    if (cameraSearchedAt_ != 0 && frame < cameraSearchedAt_ + kCameraSearchFrames) return false;
    cameraSearchedAt_ = frame;
    camera_ = Camera::Main(world());
  }
  const Camera* camera = camera_.Get();
  if (!camera) return false;
  // The planes of the view's edges, read off the rows of projection * view, each scaled to metres.
  const Mat4 m = camera->ProjectionMatrix() * camera->ViewMatrix();
  const auto row = [&](int r) { return Vec4{m[0][r], m[1][r], m[2][r], m[3][r]}; };
  for (int axis = 0; axis < 3; ++axis) {
    viewPlanes_[2 * axis] = row(3) + row(axis);
    viewPlanes_[2 * axis + 1] = row(3) - row(axis);
  }
  for (Vec4& plane : viewPlanes_) {
    const float length = glm::length(Vec3(plane));
    plane = length > 0 ? plane / length : Vec4{0, 0, 0, 1};
  }
  return true;
}

bool AnimationService::MaySee(const Vec3& point) const {
  for (const Vec4& plane : viewPlanes_)
    if (glm::dot(Vec3(plane), point) + plane.w < -kSeenMargin) return false;
  return true;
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
