// Every model of the game drawn by the game's renderer, a page of them at a time, seen from above as the
// game's camera sees the floor. Besides its checks it writes each page as a PNG (into
// PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/render/model.h"
#include "gl_fixture.h"

namespace ps::test {
namespace {

constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr float kMargin = 0.6f;       // metres between the widest model of a page and its neighbours
constexpr float kViewPerCell = 4.8f;  // camera distance per metre of cell, so a page of four fills the view
constexpr float kPitch = 50;          // degrees below the horizon, the game's view of the floor
constexpr int kPageWidth = 1280;
constexpr int kPageHeight = 960;
constexpr int kMinChangedPixels = 60;  // a model smaller than this on the page could not be named
constexpr int kChannelNoise = 6;       // a pixel counts as changed beyond this in any channel

class ModelSheetRender : public GlTest {
 protected:
  void SetUpPage(float cell) {
    cell_ = cell;
    WorldConfig config;
    config.assetDir = PLATESTACK_SOURCE_DIR "/assets";
    world_ = std::make_unique<World>(config);
    world_->Get<Screen>().Resize(kPageWidth, kPageHeight);
    const Vec3 centre{(kColumns - 1) * cell * 0.5f, 0, (kRows - 1) * cell * 0.5f};
    const Vec3 back{0, std::sin(glm::radians(kPitch)), std::cos(glm::radians(kPitch))};
    AddCamera(centre + back * (cell * kViewPerCell), centre);
    camera_->fieldOfView = 34;
    AddSun(glm::normalize(Vec3{-0.45f, -1.0f, -0.55f}), 0.9f);
    // Just under the floor tiles, which lie at y = 0 themselves.
    GameObject& ground = AddMesh(MakePlane(80), {0, -0.01f, 0}, Color::Hex(0xE9E2D4));
    ground.GetComponent<MeshRenderer>()->material.roughness = 0.9f;
  }

  std::vector<uint8_t> Draw() {
    renderer_->Render(*world_, kPageWidth, kPageHeight, nullptr);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer_->ReadPixels(rgba, w, h));
    EXPECT_EQ(w, kPageWidth);
    EXPECT_EQ(h, kPageHeight);
    return rgba;
  }

  // Pixels that differ from the empty page inside the screen rectangle of a model's cell.
  int ChangedInCell(const std::vector<uint8_t>& page, const std::vector<uint8_t>& empty, const Vec3& cell) const {
    Vec2 lo{1e9f}, hi{-1e9f};
    for (float dx : {-0.5f, 0.5f})
      for (float dz : {-0.5f, 0.5f})
        for (float y : {0.0f, 2.0f}) {
          const Vec3 s = camera_->WorldToScreenPoint(cell + Vec3{dx * cell_, y, dz * cell_});
          lo = glm::min(lo, Vec2(s));
          hi = glm::max(hi, Vec2(s));
        }
    int changed = 0;
    for (int y = std::max(0, int(lo.y)); y < std::min(kPageHeight, int(hi.y)); ++y)
      for (int x = std::max(0, int(lo.x)); x < std::min(kPageWidth, int(hi.x)); ++x) {
        const size_t i = (size_t(kPageHeight - 1 - y) * kPageWidth + size_t(x)) * 4;
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(page[i + c]) - int(empty[i + c])) > kChannelNoise) {
            ++changed;
            break;
          }
      }
    return changed;
  }

  float cell_ = 1;
};

TEST_F(ModelSheetRender, EveryModelShowsInItsCell) {
  // Pages of one kind each, so that small things are seen close up.
  std::vector<std::string> names;
  std::map<std::string, float> widths;
  {
    WorldConfig config;
    config.assetDir = PLATESTACK_SOURCE_DIR "/assets";
    World listing(config);
    ModelLibrary& library = listing.Get<ModelLibrary>();
    for (ModelKind kind : {ModelKind::Item, ModelKind::Character, ModelKind::Furniture, ModelKind::Floor})
      for (const std::string& name : library.ModelNames()) {
        const BuiltModel& model = library.Get(name);
        if (model.kind != kind) continue;
        names.push_back(name);
        const Vec3 size = model.bounds.max - model.bounds.min;
        widths[name] = std::max(size.x, size.z);
      }
  }
  ASSERT_FALSE(names.empty());
  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  const std::string folder = dir ? std::string(dir) + "/" : ::testing::TempDir();
  constexpr size_t kPerPage = kColumns * kRows;
  for (size_t first = 0; first < names.size(); first += kPerPage) {
    float widest = 0;
    for (size_t i = first; i < std::min(names.size(), first + kPerPage); ++i)
      widest = std::max(widest, widths[names[i]]);
    SetUpPage(widest + kMargin);
    const std::vector<uint8_t> empty = Draw();
    std::vector<std::pair<std::string, Vec3>> cells;
    for (size_t i = first; i < std::min(names.size(), first + kPerPage); ++i) {
      const int k = static_cast<int>(i - first);
      const Vec3 cell = Vec3{static_cast<float>(k % kColumns), 0, static_cast<float>(k / kColumns)} * cell_;
      SpawnModel(*world_, names[i]).transform().SetLocalPosition(cell);
      cells.emplace_back(names[i], cell);
    }
    const std::vector<uint8_t> page = Draw();
    for (const auto& [name, cell] : cells)
      EXPECT_GE(ChangedInCell(page, empty, cell), kMinChangedPixels) << name << " does not show";
    const std::string path = folder + "model_sheet_" + std::to_string(first / kPerPage) + ".png";
    EXPECT_TRUE(SavePng(path, page, kPageWidth, kPageHeight)) << path;
  }
}

}  // namespace
}  // namespace ps::test
