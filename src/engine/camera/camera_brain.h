#pragma once
// Sits on the main engine camera's object and moves it to the live virtual camera every frame. When the live
// camera changes it blends position, rotation and field of view from wherever the camera is to the new one,
// so that a switch in the middle of a blend carries on smoothly. A camera that dies or is disabled drops out
// at once and the brain blends to the next one.
#include <vector>

#include "engine/camera/camera_pose.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace ps {

class VirtualCamera;

class CameraBrain final : public Component {
 public:
  float defaultBlend = 0.8f;  // seconds of a switch without a blend of its own; 0 cuts
  Ease blendEase = Ease::InOutSine;

  // The blend for switches from one camera to another; nullptr stands for any camera. A rule naming both
  // cameras wins over one naming only the target, which wins over one naming only the source.
  void SetBlend(VirtualCamera* from, VirtualCamera* to, float seconds);

  bool IsBlending() const { return blending_; }
  // The virtual camera shown or being blended to; nullptr before the first or when none is left.
  VirtualCamera* ActiveCamera() const { return active_.Get(); }
  // The pose written to the camera this frame.
  const CameraPose& Output() const { return output_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class CameraRig;
  struct BlendRule {
    Ref<VirtualCamera> from;  // absent: any
    Ref<VirtualCamera> to;
    bool anyFrom, anyTo;
    float seconds;
  };
  void Step(VirtualCamera* live, float seconds);
  void Switch(VirtualCamera* previous, VirtualCamera& next);
  float BlendSeconds(const VirtualCamera* from, const VirtualCamera& to) const;
  void Write(const CameraPose& pose);

  std::vector<BlendRule> rules_;
  Ref<VirtualCamera> active_;
  CameraPose output_;
  bool hasOutput_ = false;
  bool blending_ = false;
  CameraPose blendFrom_;
  Ref<VirtualCamera> blendSource_;  // followed while it lives; absent when blending from a frozen pose
  float blendSeconds_ = 0;
  float blendElapsed_ = 0;
};

}  // namespace ps
