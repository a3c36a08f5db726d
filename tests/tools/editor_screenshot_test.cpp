// The screenshot goes through whatever draws cameras (here a stand-in painting a known picture) into
// output.png in the data folder, and refuses to run without a camera or without anything to draw with.
#include "tools/editor_screenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "support/temp_dir.h"
#include "tools/camera_capture.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Big-endian 32 bits at a byte offset of the file.
uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b.at(at)} << 24) | (uint32_t{b.at(at + 1)} << 16) | (uint32_t{b.at(at + 2)} << 8) | b.at(at + 3);
}

class EditorScreenshotTest : public ::testing::Test {
 protected:
  TempDir data;
  World world{WorldConfig{.dataDir = data.path()}};
  std::vector<const Camera*> drawn;

  void InstallPainter() {
    world.Get<CameraCapture>().draw = [this](Camera& camera, Picture& picture) {
      drawn.push_back(&camera);
      picture.width = 3;
      picture.height = 2;
      picture.rgba.assign(3 * 2 * 4, 200);
      return true;
    };
  }
};

TEST_F(EditorScreenshotTest, WritesWhatTheCameraDrewAsOutputPngInTheDataFolder) {
  InstallPainter();
  GameObject& eye = world.CreateObject("Camera");
  Camera& own = eye.AddComponent<Camera>();
  auto& shot = eye.AddComponent<EditorScreenshot>();
  const std::string path = shot.Capture();
  EXPECT_EQ(fs::path(path), fs::path(data.path()) / "output.png");
  const std::vector<uint8_t> png = ReadBytes(path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(Word(png, 0), 0x89504E47u);  // the PNG signature
  EXPECT_EQ(Word(png, 16), 3u);          // IHDR width and height
  EXPECT_EQ(Word(png, 20), 2u);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], &own);

  // A target camera is drawn instead of the object's own.
  Camera& other = world.CreateObject("Other").AddComponent<Camera>();
  shot.targetCamera = other;
  shot.Capture();
  EXPECT_EQ(drawn.back(), &other);
}

TEST_F(EditorScreenshotTest, WithoutACameraOrARendererNothingIsWritten) {
  auto& bare = world.CreateObject("NoCamera").AddComponent<EditorScreenshot>();
  InstallPainter();
  EXPECT_THROW(bare.Capture(), std::runtime_error);
  GameObject& eye = world.CreateObject("Camera");
  eye.AddComponent<Camera>();
  world.Get<CameraCapture>().draw = nullptr;
  EXPECT_THROW(eye.AddComponent<EditorScreenshot>().Capture(), std::runtime_error);
  EXPECT_FALSE(fs::exists(fs::path(data.path()) / "output.png"));
}

TEST_F(EditorScreenshotTest, AnUnwritableDataFolderIsAnError) {
  InstallPainter();
  World elsewhere{WorldConfig{.dataDir = (fs::path(data.path()) / "missing" / "folder").string()}};
  elsewhere.Get<CameraCapture>().draw = world.Get<CameraCapture>().draw;
  GameObject& eye = elsewhere.CreateObject("Camera");
  eye.AddComponent<Camera>();
  EXPECT_THROW(eye.AddComponent<EditorScreenshot>().Capture(), std::runtime_error);
}

TEST(EncodePng, AnEmptyOrShortPictureGivesNoFile) {
  EXPECT_TRUE(EncodePng({}).empty());
  EXPECT_TRUE(EncodePng({.width = 2, .height = 2, .rgba = std::vector<uint8_t>(8, 0)}).empty());
}

}  // namespace
}  // namespace ps
