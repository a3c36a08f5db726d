/*
 * Sets up one window and renderer for the whole test process and gives each test a fresh world to
 * draw with them. The first suite to start creates the shared pair, or records why it could not,
 * in which case tests skip in SetUp. A test then fills the world through the Add helpers, draws
 * it, and reads colours from the pixels kept by the last draw. Pixel, PixelAt and VoidPixels
 * therefore mean something only after RenderFrame or DrawScreen.
 */
#include "gl_fixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/ui/ui_panel.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define PLATESTACK_LSAN 1
#endif
#endif

namespace ps::test {

std::unique_ptr<GlWindow> GlTest::window_;
std::unique_ptr<Renderer> GlTest::renderer_;
std::string GlTest::skipReason_;

void GlTest::SetUpTestSuite() {
  // Runs once per suite, so a finished renderer or a recorded failure ends it here; a failed start
  // is not tried again.
  if (renderer_ || !skipReason_.empty()) return;
    // The GL driver keeps a few allocations of its one-time set-up until the process ends; they are its own.
#ifdef PLATESTACK_LSAN
  __lsan::ScopedDisabler driverSetUp;
#endif
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  GlWindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.vsync = false;
  window_ = GlWindow::Create(options, &skipReason_);
  if (!window_) return;
  // Held locally until Init and the warm-up frame are done, so a non-null renderer_ means it is
  // ready to draw.
  auto renderer = std::make_unique<Renderer>();
  // The tests check the full picture, whatever driver runs them.
  renderer->settings().quality = RenderQuality::Full;
  if (!renderer->Init(&skipReason_)) {
    window_.reset();
    return;
  }
  // One frame inside the set-up, so that the driver's lazy start (threads, first programs) happens here.
  World warmUp;
  warmUp.CreateObject("Camera").AddComponent<Camera>().isMain = true;
  renderer->Render(warmUp, kWidth, kHeight, nullptr);
  renderer_ = std::move(renderer);
}

void GlTest::TearDownTestSuite() {}

void GlTest::CloseWindow() {
#ifdef PLATESTACK_LSAN
  __lsan::ScopedDisabler driverShutDown;
#endif
  // The renderer goes first, while the window it draws with still exists.
  renderer_.reset();
  window_.reset();
  GlWindow::CloseVideo();
}

namespace {

// The window outlives every test suite and is closed, with the video driver, once all have run.
class GlEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { GlTest::CloseWindow(); }
};
// Registered during static initialisation, before the tests run; GoogleTest takes ownership and
// deletes the object.
[[maybe_unused]] ::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new GlEnvironment);

}  // namespace

void GlTest::SetUp() {
  // The skip returns at once and leaves world_ null, so a derived SetUp must check IsSkipped()
  // before adding objects.
  if (!renderer_) GTEST_SKIP() << "no GL ES 3.0 context: " << skipReason_;
  world_ = std::make_unique<World>();
  world_->Get<Screen>().Resize(kWidth, kHeight);
  // The renderer is shared, so settings changed by an earlier test would otherwise carry over.
  renderer_->settings() = RenderSettings{};
  renderer_->settings().quality = RenderQuality::Full;
  // Measured colours stay as lit.
  renderer_->settings().vignette = 0;
  renderer_->settings().saturation = 1;
}

void GlTest::DrawScreen(const std::string& name, int width, int height) {
  const int errorsBefore = Log::ErrorCount();
  renderer_->Render(*world_, width, height, &world_->Get<UiPanel>().drawList());
  EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "the frame logged an error";
  ASSERT_TRUE(renderer_->ReadPixels(pixels_, width_, height_));
  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  // TempDir() already ends in a separator; the folder from the environment needs one added.
  ASSERT_TRUE(SavePng((dir ? std::string(dir) + "/" : ::testing::TempDir()) + name + ".png", pixels_, width_, height_));
}

void GlTest::DrawScreen(const std::string& name) {
  const Screen& screen = world_->Get<Screen>();
  DrawScreen(name, screen.width, screen.height);
}

void GlTest::Frames(int n) {
  for (int i = 0; i < n; ++i) world_->Frame(1.0 / 60);
}

int GlTest::VoidPixels() const { return VoidPixels(Camera::Main(*world_)->background); }

int GlTest::VoidPixels(const Color& sky) const {
  // Accepts a difference of up to 7: for 0.5 the target is 127, so 120 to 134 pass.
  const auto near = [](int channel, float value) { return std::abs(channel - static_cast<int>(value * 255)) < 8; };
  int n = 0;
  for (int y = 0; y < height_; y += 2)
    for (int x = 0; x < width_; x += 2)
      if (const Rgba p = Pixel(x, y); near(p.r, sky.r) && near(p.g, sky.g) && near(p.b, sky.b)) ++n;
  return n;
}

// The world's Screen keeps this size afterwards, and DrawScreen(name) will use it.
void GlTest::RenderFrame(const UiDrawList* ui, int width, int height) {
  world_->Get<Screen>().Resize(width, height);
  const int errorsBefore = Log::ErrorCount();
  renderer_->Render(*world_, width, height, ui);
  EXPECT_EQ(Log::ErrorCount(), errorsBefore) << "the frame logged an error";
  ASSERT_TRUE(renderer_->ReadPixels(pixels_, width_, height_));
  ASSERT_EQ(width_, width);
  ASSERT_EQ(height_, height);
  // Every frame a test draws can be kept for looking at.
  if (const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR")) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the test, so a later frame of the same test overwrites the earlier one.
    SavePng(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + ".png", pixels_, width_, height_);
  }
}

Rgba GlTest::Pixel(int x, int y) const {
  // Four bytes a pixel, row by row: in a 270 wide frame (135, 240) starts at byte 259740. An x of
  // 270 would not throw but read the next row.
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return {pixels_.at(i), pixels_.at(i + 1), pixels_.at(i + 2), pixels_.at(i + 3)};
}

Rgba GlTest::PixelAt(const Vec3& worldPoint) const {
  const Vec3 s = camera_->WorldToScreenPoint(worldPoint);
  const int x = std::clamp(static_cast<int>(s.x), 0, width_ - 1);
  // Screen y grows upwards and rows count downwards: at height 480, y 0 is row 479. Points outside
  // the frame read its nearest edge pixel.
  const int y = std::clamp(height_ - 1 - static_cast<int>(s.y), 0, height_ - 1);
  return Pixel(x, y);
}

GameObject& GlTest::AddCamera(const Vec3& position, const Vec3& lookAt) {
  GameObject& go = world_->CreateObject("Camera");
  go.transform().SetPositionAndRotation(position, LookRotation(lookAt - position));
  // Points into world_, so a test that replaces the world must add its camera again before using
  // PixelAt.
  camera_ = &go.AddComponent<Camera>();
  camera_->isMain = true;
  return go;
}

GameObject& GlTest::AddSun(const Vec3& travel, float intensity) {
  GameObject& go = world_->CreateObject("Sun");
  go.transform().SetRotation(LookRotation(travel));
  Light& light = go.AddComponent<Light>();
  light.intensity = intensity;
  GameObject& fill = world_->CreateObject("Sky");
  Light& ambient = fill.AddComponent<Light>();
  ambient.kind = Light::Kind::Ambient;
  // Independent of the sun's intensity: for darkness, sky_->intensity must be zeroed too.
  ambient.intensity = 0.45f;
  sky_ = &ambient;
  return go;
}

GameObject& GlTest::AddMesh(const Mesh& mesh, const Vec3& position, const Color& color) {
  GameObject& go = world_->CreateObject(mesh->name.empty() ? "Mesh" : mesh->name);
  go.transform().SetPosition(position);
  Material material;
  material.color = color;
  go.AddComponent<MeshRenderer>(mesh, material);
  return go;
}

}  // namespace ps::test
