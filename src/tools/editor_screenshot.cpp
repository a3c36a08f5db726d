/*
 * Turns one camera's view into a PNG file in the world's data folder. Capture picks the camera,
 * has the CameraCapture service draw it, encodes the result and writes it, throwing at the first
 * step that fails. The file is opened only after drawing and encoding succeed, so a failure before
 * that leaves an earlier picture untouched.
 */
#include "tools/editor_screenshot.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tools/camera_capture.h"

namespace ps {

void EditorScreenshot::DisplayPersistentDataPath() const { LogInfo("Saving to: {}", world().dataDir()); }

std::string EditorScreenshot::Capture() {
  Camera* camera = targetCamera ? targetCamera.Get() : gameObject().GetComponent<Camera>();
  if (!camera) throw std::runtime_error("EditorScreenshot: no camera to draw");
  DisplayPersistentDataPath();
  const CameraCapture* capture = world().TryGet<CameraCapture>();
  if (!capture || !capture->draw) throw std::runtime_error("EditorScreenshot: nothing here can draw a camera");
  Picture picture;
  if (!capture->draw(*camera, picture)) throw std::runtime_error("EditorScreenshot: the camera could not be drawn");
  const std::vector<uint8_t> png = EncodePng(picture);
  if (png.empty()) throw std::runtime_error("EditorScreenshot: the picture could not be encoded");
  std::string path = (std::filesystem::path(world().dataDir()) / kFileName).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  // Tested after close, because buffered bytes may fail only when flushed; a failed open ends up
  // here too.
  if (!out) throw std::runtime_error(fmt::format("cannot write {}", path));
  return path;
}

}  // namespace ps
