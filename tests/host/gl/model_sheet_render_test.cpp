// Every model of the game drawn by the game's renderer, a page of them at a time, seen from the side models
// face (+z) and from above at the pitch of the game's camera. Besides its checks it writes each page as a PNG
// (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look over.
#include <gtest/gtest.h>

#include <algorithm>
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
constexpr float kAimHeight = 0.2f;    // of a cell: where the camera aims above the floor
constexpr float kPitch = 50;          // degrees below the horizon, as the game's camera looks at the floor
constexpr int kPageWidth = 1280;      // pixels of the page kept for looking at
constexpr int kPageHeight = 960;
constexpr int kCheckWidth = 480;  // pixels of the drawings compared, plain and small so that many are quick
constexpr int kCheckHeight = 360;
constexpr int kMinChangedPixels = 25;  // a model smaller than this in the compared drawing could not be named
constexpr int kChannelNoise = 6;       // a pixel counts as changed beyond this in any channel

class ModelSheetRender : public GlTest {
 protected:
  void SetUpPage(float cell, int rows) {
    cell_ = cell;
    WorldConfig config;
    config.assetDir = PLATESTACK_SOURCE_DIR "/assets";
    world_ = std::make_unique<World>(config);
    world_->Get<Screen>().Resize(kPageWidth, kPageHeight);
    // Aimed a little above the floor, so that tall things keep their tops on the page.
    const Vec3 centre{(kColumns - 1) * cell * 0.5f, cell * kAimHeight, static_cast<float>(rows - 1) * cell * 0.5f};
    const Vec3 back{0, std::sin(glm::radians(kPitch)), std::cos(glm::radians(kPitch))};
    AddCamera(centre + back * (cell * kViewPerCell), centre);
    camera_->fieldOfView = 34;
    AddSun(glm::normalize(Vec3{-0.45f, -1.0f, -0.55f}), 0.9f);
    // Just under the floor tiles, which lie at y = 0 themselves.
    GameObject& ground = AddMesh(MakePlane(80), {0, -0.01f, 0}, Color::Hex(0xE9E2D4));
    ground.GetComponent<MeshRenderer>()->material.roughness = 0.9f;
  }

  std::vector<uint8_t> Draw(int width, int height) {
    world_->Get<Screen>().Resize(width, height);
    const bool kept = width == kPageWidth;
    renderer_->settings().samples = kept ? RenderSettings{}.samples : 1;
    renderer_->settings().shadowMapSize = kept ? RenderSettings{}.shadowMapSize : 256;
    renderer_->Render(*world_, width, height, nullptr);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer_->ReadPixels(rgba, w, h));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    return rgba;
  }

  // Pixels inside the screen rectangle of a model's bounds that differ between two drawings of the page.
  int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const Bounds& bounds,
              const Vec3& at) const {
    Vec2 lo{1e9f}, hi{-1e9f};
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 p{corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                   corner & 4 ? bounds.max.z : bounds.min.z};
      const Vec3 s = camera_->WorldToScreenPoint(at + p);
      lo = glm::min(lo, Vec2(s));
      hi = glm::max(hi, Vec2(s));
    }
    int changed = 0;
    for (int y = std::max(0, int(lo.y)); y < std::min(kCheckHeight, int(hi.y)); ++y)
      for (int x = std::max(0, int(lo.x)); x < std::min(kCheckWidth, int(hi.x)); ++x) {
        const size_t i = (size_t(kCheckHeight - 1 - y) * kCheckWidth + size_t(x)) * 4;
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(a[i + c]) - int(b[i + c])) > kChannelNoise) {
            ++changed;
            break;
          }
      }
    return changed;
  }

  float cell_ = 1;
};

TEST_F(ModelSheetRender, EveryModelShowsInItsCell) {
  // Pages of one kind, narrow to wide, so that each holds things of a size and small things are seen close up.
  std::vector<std::vector<std::string>> pages;
  std::map<std::string, float> widths;
  {
    WorldConfig config;
    config.assetDir = PLATESTACK_SOURCE_DIR "/assets";
    World listing(config);
    ModelLibrary& library = listing.Get<ModelLibrary>();
    for (ModelKind kind : {ModelKind::Item, ModelKind::Character, ModelKind::Furniture, ModelKind::Floor}) {
      std::vector<std::string> ofKind;
      for (const std::string& name : library.ModelNames()) {
        const BuiltModel& model = library.Get(name);
        if (model.kind != kind) continue;
        ofKind.push_back(name);
        const Vec3 size = model.bounds.max - model.bounds.min;
        widths[name] = std::max(size.x, size.z);
      }
      std::stable_sort(ofKind.begin(), ofKind.end(),
                       [&](const std::string& a, const std::string& b) { return widths[a] < widths[b]; });
      for (size_t i = 0; i < ofKind.size(); i += kColumns * kRows)
        pages.emplace_back(ofKind.begin() + static_cast<long>(i),
                           ofKind.begin() + static_cast<long>(std::min(ofKind.size(), i + kColumns * kRows)));
    }
  }
  ASSERT_FALSE(pages.empty());
  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  const std::string folder = dir ? std::string(dir) + "/" : ::testing::TempDir();
  for (size_t p = 0; p < pages.size(); ++p) {
    float widest = 0;
    for (const std::string& name : pages[p]) widest = std::max(widest, widths[name]);
    SetUpPage(widest + kMargin, static_cast<int>(pages[p].size() + kColumns - 1) / kColumns);
    struct Placed {
      std::string name;
      GameObject* object;
      Vec3 cell;
    };
    std::vector<Placed> placed;
    for (const std::string& name : pages[p]) {
      const int k = static_cast<int>(placed.size());
      const Vec3 cell = Vec3{static_cast<float>(k % kColumns), 0, static_cast<float>(k / kColumns)} * cell_;
      GameObject& object = SpawnModel(*world_, name);
      object.transform().SetLocalPosition(cell);
      placed.push_back({name, &object, cell});
    }
    const std::vector<uint8_t> page = Draw(kCheckWidth, kCheckHeight);
    // What a model adds to the page is what disappears when it alone is hidden.
    ModelLibrary& library = world_->Get<ModelLibrary>();
    for (const Placed& m : placed) {
      m.object->SetActive(false);
      const std::vector<uint8_t> without = Draw(kCheckWidth, kCheckHeight);
      m.object->SetActive(true);
      EXPECT_GE(Changed(page, without, library.Get(m.name).bounds, m.cell), kMinChangedPixels)
          << m.name << " does not show";
    }
    const std::string path = folder + "model_sheet_" + std::to_string(p) + ".png";
    EXPECT_TRUE(SavePng(path, Draw(kPageWidth, kPageHeight), kPageWidth, kPageHeight)) << path;
  }
}

}  // namespace
}  // namespace ps::test
