// Every model of the game drawn by the game's renderer, a page of them at a time, each with its name below it,
// seen from the side models face (+z) and from above at the pitch of the game's camera, under the game's warm
// sun and cool sky. Besides its checks it writes each page as a PNG (into PLATESTACK_SCREENSHOT_DIR when set,
// else the test's temporary folder) for people to look over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/render/model.h"
#include "engine/ui/world_text.h"
#include "gl_fixture.h"

namespace ps::test {
namespace {

constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr float kMargin = 0.6f;        // metres between the widest model of a page and its neighbours
constexpr float kViewPerCell = 8.2f;   // camera distance per metre of cell, so a page of four fills the view
constexpr float kFieldOfView = 22;     // degrees: narrow, so that the front row is not drawn much larger than the back
constexpr float kAimHeight = 0.3f;     // of the page's tallest model: where the camera aims above the floor
constexpr float kRowPerHeight = 0.9f;  // of the page's tallest model, and half a cell: the least distance between rows
constexpr float kNearShift = 0.12f;    // of a row: how far the aim sits towards the camera, for the front names
constexpr float kTallReach = 0.75f;    // of the distance between rows: the least cell the camera backs off for
constexpr float kPitch = 50;           // degrees below the horizon, as the game's camera looks at the floor
constexpr int kPageWidth = 1280;       // pixels of the page kept for looking at
constexpr int kPageHeight = 960;
constexpr int kCheckWidth = 480;  // pixels of the drawings compared, small so that many are quick
constexpr int kCheckHeight = 360;
constexpr int kMinChangedPixels = 25;  // a model smaller than this in the compared drawing could not be named
constexpr int kChannelNoise = 6;       // a pixel counts as changed beyond this in any channel
constexpr float kLabelEm = 0.07f;      // of a cell: the size of a name's letters, less when the name is long
constexpr float kLabelWidth = 0.92f;   // of a cell: the most a name may span
constexpr float kLetterWidth = 0.56f;  // ems: about what one letter of the bold face takes

class ModelSheetRender : public GlTest {
 protected:
  // A page looks at the side models face (+z), along -z; flat floor things are seen as the game's camera sees
  // them, from -z, so that pictures on pads read the right way up.
  void SetUpPage(float cell, int rows, float tallest, bool asInTheGame) {
    cell_ = cell;
    side_ = asInTheGame ? -1.0f : 1.0f;
    // Rows of tall things stand further apart, so that none hides the row behind it or its names.
    rowPitch_ = std::max(cell, tallest * kRowPerHeight + cell * 0.5f);
    WorldConfig config;
    config.assetDir = PLATESTACK_SOURCE_DIR "/assets";
    world_ = std::make_unique<World>(config);
    world_->Get<Screen>().Resize(kPageWidth, kPageHeight);
    // Aimed up a share of the tallest model, and further back for tall ones, so that their tops stay on the page.
    const Vec3 centre = Vec3{-side_ * (kColumns - 1) * cell * 0.5f, tallest * kAimHeight,
                             side_ * (static_cast<float>(rows - 1) * 0.5f + kNearShift) * rowPitch_};
    const Vec3 back{0, std::sin(glm::radians(kPitch)), side_ * std::cos(glm::radians(kPitch))};
    AddCamera(centre + back * (std::max(cell, rowPitch_ * kTallReach) * kViewPerCell), centre);
    camera_->fieldOfView = kFieldOfView;
    // The game's warm sun and cool sky, turned with the view.
    GameObject& sun = AddSun(glm::normalize(Vec3{-side_ * 0.45f, -1.0f, -side_ * 0.35f}), 0.9f);
    sun.GetComponent<Light>()->color = Color::Hex(0xFFE9C9);
    sky_->skyColor = Color::Hex(0xA9CBF2);
    sky_->groundColor = Color::Hex(0xE6CBA5);
    sky_->intensity = 0.7f;
    // Just under the floor tiles, which lie at y = 0 themselves.
    GameObject& ground = AddMesh(MakePlane(80), {0, -0.01f, 0}, Color::Hex(0xE9E2D4));
    ground.GetComponent<MeshRenderer>()->material.roughness = 0.9f;
  }

  std::vector<uint8_t> Draw(int width, int height) {
    world_->Get<Screen>().Resize(width, height);
    // The street's pages stand far from the camera; the sheet shows them without the game's distance fog.
    const RenderSettings before = renderer_->settings();
    renderer_->settings().fogEnd = renderer_->settings().fogStart;
    renderer_->Render(*world_, width, height, nullptr);
    renderer_->settings() = before;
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

  // The model's name on the floor just in front of it, facing the camera.
  void Label(const std::string& name, const Vec3& cell, const Bounds& bounds) {
    GameObject& g = world_->CreateObject("label " + name);
    const float size =
        std::min(cell_ * kLabelEm, cell_ * kLabelWidth / (kLetterWidth * static_cast<float>(name.size())));
    // Raised by its own height, so that the floor does not swallow the letters' lower halves.
    const float front = side_ > 0 ? bounds.max.z : -bounds.min.z;
    g.transform().SetPosition(cell + Vec3{0, size * 0.7f, side_ * (front + size * 1.5f)});
    WorldText& text = g.AddComponent<WorldText>();
    text.text = name;
    text.size = size;
    text.color = Color::Hex(0x3B3F5C);
    text.outlineColor = Color::Hex(0xFFFFFF);
    text.outlineWidth = 0.2f;
  }

  float cell_ = 1;
  float rowPitch_ = 1;
  float side_ = 1;  // +1: the page looks along -z; -1: along +z, as the game does
};

TEST_F(ModelSheetRender, EveryModelShowsInItsCell) {
  // Pages of one kind, narrow to wide, so that each holds things of a size and small things are seen close up.
  std::vector<std::vector<std::string>> pages;
  std::vector<ModelKind> kinds;
  std::map<std::string, float> widths, heights;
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
        heights[name] = size.y;
      }
      std::stable_sort(ofKind.begin(), ofKind.end(),
                       [&](const std::string& a, const std::string& b) { return widths[a] < widths[b]; });
      for (size_t i = 0; i < ofKind.size(); i += kColumns * kRows) {
        pages.emplace_back(ofKind.begin() + static_cast<long>(i),
                           ofKind.begin() + static_cast<long>(std::min(ofKind.size(), i + kColumns * kRows)));
        kinds.push_back(kind);
      }
    }
  }
  ASSERT_FALSE(pages.empty());
  const char* dir = std::getenv("PLATESTACK_SCREENSHOT_DIR");
  const std::string folder = dir ? std::string(dir) + "/" : ::testing::TempDir();
  for (size_t p = 0; p < pages.size(); ++p) {
    float widest = 0, tallest = 0;
    for (const std::string& name : pages[p]) {
      widest = std::max(widest, widths[name]);
      tallest = std::max(tallest, heights[name]);
    }
    SetUpPage(widest + kMargin, static_cast<int>(pages[p].size() + kColumns - 1) / kColumns, tallest,
              kinds[p] == ModelKind::Floor);
    struct Placed {
      std::string name;
      GameObject* object;
      Vec3 cell;
    };
    std::vector<Placed> placed;
    for (const std::string& name : pages[p]) {
      const int k = static_cast<int>(placed.size());
      // Looking along -z, +x is on the left: the columns step to -x so that a page reads from the left.
      const Vec3 cell{-side_ * static_cast<float>(k % kColumns) * cell_, 0,
                      side_ * static_cast<float>(k / kColumns) * rowPitch_};
      GameObject& object = SpawnModel(*world_, name);
      object.transform().SetLocalPosition(cell);
      placed.push_back({name, &object, cell});
      Label(name, cell, world_->Get<ModelLibrary>().Get(name).bounds);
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
