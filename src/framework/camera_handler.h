#pragma once
// Decides which virtual camera the rig shows: the playing camera that follows the player, or a focus camera
// that a menu, a lock or a scripted moment hands over through the hub. The rig blends between them.
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "framework/hub.h"

namespace ps {

enum class CameraState { Playing = 0, Focus = 1 };

class CameraHandler : public Component {
 public:
  static constexpr int kChosenPriority = 1000;

  CameraState initialState = CameraState::Playing;
  Ref<VirtualCamera> playingCamera;
  Ref<VirtualCamera> focusCamera;
  Ref<Camera> uiCamera;  // kept at the main camera's field of view

  static CameraHandler* Instance() { return instance_.Get(); }
  CameraBrain* brain() const { return brain_.Get(); }
  Camera* mainCamera() const { return mainCamera_.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void SetCameraState(CameraState state);

 private:
  void OnEnterFocus(const HubPayload& payload);
  void OnExitFocus();
  static inline Ref<CameraHandler> instance_;
  Ref<CameraBrain> brain_;
  Ref<Camera> mainCamera_;
};

// Shows a start-up view for half a second, then removes it and itself.
class GpuPreWarmer : public Component {
 public:
  static constexpr int kPriority = 100000;
  Ref<VirtualCamera> virtualCamera;
  void Start() override { StartRoutine(PreWarm()); }

 private:
  Routine PreWarm();
};

}  // namespace ps
