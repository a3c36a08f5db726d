#pragma once
// Saves what a camera sees as "output.png" in the game's data folder, for store pages and reviews of a layout.
#include <string>

#include "engine/core/ref.h"
#include "engine/render/camera.h"

namespace ps {

class EditorScreenshot : public Component {
 public:
  static constexpr const char* kFileName = "output.png";

  Ref<Camera> targetCamera;  // the camera on this component's object when unset

  // Draws the camera and writes its picture; answers the file's path. Without a camera, without a renderer
  // (CameraCapture) or when the file cannot be written it throws std::runtime_error.
  std::string Capture();
  // Logs where the picture goes.
  void DisplayPersistentDataPath() const;
};

}  // namespace ps
