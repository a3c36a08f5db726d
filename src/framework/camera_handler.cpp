/*
 * The choice of view is made through priorities: SetCameraState drops both known cameras to 0 and
 * raises one to kChosenPriority. The hub's focus events swap focusCamera and call it, while
 * GpuPreWarmer briefly outbids them all with a far higher priority.
 */
#include "framework/camera_handler.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

void CameraHandler::Awake() {
  instance_.Reset(this);
  brain_ = Ref<CameraBrain>(gameObject().GetComponent<CameraBrain>());
  mainCamera_ = Ref<Camera>(gameObject().GetComponent<Camera>());
}

void CameraHandler::Start() {
  SetCameraState(initialState);
  Hub::on(HubEvent::EnterFocusCamera, {this, &CameraHandler::OnEnterFocus});
  Hub::on(HubEvent::ExitFocusCamera, {this, &CameraHandler::OnExitFocus});
}

void CameraHandler::Update() {
  Camera* ui = uiCamera.Get();
  const Camera* main = mainCamera_.Get();
  if (ui && main) ui->fieldOfView = main->fieldOfView;
}

void CameraHandler::SetCameraState(CameraState state) {
  if (VirtualCamera* p = playingCamera.Get()) p->priority = 0;
  if (VirtualCamera* f = focusCamera.Get()) f->priority = 0;
  // A focus without a camera (a payload that was none) keeps the playing view rather than leaving the rig
  // with no chosen camera at all.
  VirtualCamera* chosen = state == CameraState::Focus ? focusCamera.Get() : playingCamera.Get();
  if (!chosen) chosen = playingCamera.Get();
  if (chosen) chosen->priority = kChosenPriority;
}

void CameraHandler::OnEnterFocus(const HubPayload& payload) {
  // The old focus camera is lowered before it is replaced, because SetCameraState reaches only the
  // current one and would leave the old one at 1000.
  if (VirtualCamera* f = focusCamera.Get()) f->priority = 0;
  focusCamera = Ref<VirtualCamera>(PayloadObject<VirtualCamera>(payload));
  SetCameraState(CameraState::Focus);
}

void CameraHandler::OnExitFocus() {
  SetCameraState(CameraState::Playing);
  // Cleared last: SetCameraState still needs the reference to lower that camera.
  focusCamera = nullptr;
}

Routine GpuPreWarmer::PreWarm() {
  constexpr float kShowSeconds = 0.5f;
  if (VirtualCamera* v = virtualCamera.Get()) v->priority = kPriority;
  co_await Seconds(kShowSeconds);
  // Looked up again, since the camera may have gone during the wait.
  if (VirtualCamera* v = virtualCamera.Get()) world().Destroy(v->gameObject());
  world().Destroy(gameObject());
}

}  // namespace ps
