// Fuzzes every reader of a saved record the way a player meets them: a real save of a player at the top of the
// buffet with one file damaged, and the buffet opened on it and played for a moment. The input's first line
// names the file (one of the save's own; another name picks one), the rest is what the file holds. Whatever a
// file holds, the restaurant must open and run; a record that cannot be read starts again from its defaults.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/register_scenes.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "host/ads/local_ads.h"
#include "host/app/data_dir.h"
#include "scenes/buffet/buffet_scene.h"
#include "support/headless_scene.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 20;

struct Setup {
  std::string assets = ps::FindAssetDir();
  fs::path save = fs::path(PLATESTACK_SOURCE_DIR) / "tests/hostile/corpus/save";
  fs::path scratch;
  std::vector<std::string> names;  // the save's files

  Setup() {
    std::string dir = (fs::temp_directory_path() / "platestack-fuzz-XXXXXX").string();
    if (!assets.empty() && mkdtemp(dir.data())) scratch = dir;
    for (const fs::directory_entry& e : fs::directory_iterator(save)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    if (scratch.empty() || names.empty()) std::abort();
    ps::Log::SetSink([](ps::LogLevel, std::string_view) {});
  }
  ~Setup() {
    std::error_code ec;
    fs::remove_all(scratch, ec);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Setup setup;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t end = input.find('\n');
  std::string name(input.substr(0, end));
  const std::string_view content = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
  if (std::find(setup.names.begin(), setup.names.end(), name) == setup.names.end())
    name = setup.names[std::hash<std::string>{}(name) % setup.names.size()];

  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(setup.scratch)) fs::remove_all(e.path(), ec);
  for (const std::string& n : setup.names) fs::copy_file(setup.save / n, setup.scratch / n, ec);
  std::ofstream(setup.scratch / name, std::ios::binary | std::ios::trunc).write(content.data(), content.size());

  auto ticks = std::make_shared<int64_t>((1'767'225'600LL + 62'135'596'800LL) * 10'000'000LL);
  const std::unique_ptr<ps::World> opened = ps::MakeHeadlessWorld(
      {.seed = 1, .clock = ps::WallClock::Fixed(ticks), .dataDir = setup.scratch.string(), .assetDir = setup.assets});
  ps::World& world = *opened;
  ps::LocalAds::Install(world);
  ps::RegisterScenes(world);
  world.OpenSceneNow(ps::kBuffetScene);  // throws, and so fails the run, when the damage stops the buffet
  for (int i = 0; i < kFrames; ++i) world.Frame(1.0 / 30);
  if (!world.sceneBuildError().empty()) std::abort();
  // No orderly end: its last save would write every record back, each flushed to the disk, and take longer
  // than the rest; what is read is what is fuzzed.
  return 0;
}
