#pragma once
// A hidden window with a renderer, shared by the renderer's tests, and a few simple shapes to draw.
// Without a display the tests are skipped with the reason; with neither X nor a driver chosen they use
// SDL's offscreen driver (EGL).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "host/gl/gl_window.h"
#include "host/gl/renderer.h"
#include "test_shapes.h"

namespace ps::test {

struct Rgba {
  int r, g, b, a;
  float Luma() const {
    return 0.2126f * static_cast<float>(r) + 0.7152f * static_cast<float>(g) + 0.0722f * static_cast<float>(b);
  }
};

class GlTest : public ::testing::Test {
 public:
  // Closes the shared window and the video driver; once, after the last test.
  static void CloseWindow();

 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  // Draws the world (and the HUD) and reads the frame back; the frame may be larger than the window.
  void RenderFrame(const UiDrawList* ui = nullptr, int width = kWidth, int height = kHeight);
  // The look tests' picture: the world at `width` by `height` with its HUD, read back, and written as
  // `name`.png into PLATESTACK_SCREENSHOT_DIR (the test's temporary folder when unset). The frame must log no
  // error.
  void DrawScreen(const std::string& name, int width, int height);
  // The same at the size of the world's screen.
  void DrawScreen(const std::string& name);
  // Steps the world `n` frames of a sixtieth of a second each.
  void Frames(int n);
  // Pixels of the main camera's clear colour in the frame read back, every second one each way: wherever nothing
  // of the world was drawn.
  int VoidPixels() const;
  // The same, against the background of a camera of the test's own.
  int VoidPixels(const Color& background) const;
  Rgba Pixel(int x, int y) const;  // y from the top
  // The pixel where a world point lands in the main camera's view.
  Rgba PixelAt(const Vec3& worldPoint) const;

  GameObject& AddCamera(const Vec3& position, const Vec3& lookAt);
  GameObject& AddSun(const Vec3& travel, float intensity = 1.0f);
  GameObject& AddMesh(const Mesh& mesh, const Vec3& position, const Color& color);

  static std::unique_ptr<GlWindow> window_;
  static std::unique_ptr<Renderer> renderer_;
  static std::string skipReason_;
  std::unique_ptr<World> world_;
  Camera* camera_ = nullptr;
  Light* sky_ = nullptr;  // the ambient light AddSun adds
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

}  // namespace ps::test
