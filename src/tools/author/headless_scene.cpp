/*
 * Opens one scene in its own World and steps it without a window. The constructor's order matters:
 * the saves are copied before the World is created on the scratch folder, and the screen size,
 * input and scene registration are in place before the scene opens. Callers then advance it with
 * Run, and the destructor drops the World before deleting its folder.
 */
#include "tools/author/headless_scene.h"

#include <fmt/format.h>
#include <unistd.h>

#include "engine/core/screen.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "tools/author/author_error.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// Process id and counter keep scenes apart. A leftover folder of the same name is removed first,
// since create_directories answers false for one that already exists and would lead to the throw.
fs::path MakeScratchFolder() {
  static int count = 0;  // scenes opened by this process
  fs::path dir =
      fs::temp_directory_path() / fmt::format("platestack-author-{}-{}", static_cast<long>(getpid()), count++);
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (!fs::create_directories(dir, ec))
    throw AuthorError(fmt::format("cannot make a scratch folder {}: {}", dir.string(), ec.message()));
  return dir;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

}  // namespace

HeadlessScene::HeadlessScene(const HeadlessSceneOptions& options, const SceneRegistry& registry)
    : scratch_(MakeScratchFolder()) {
  std::error_code ec;
  // An empty path or one that is no directory is not an error: the scratch folder just stays
  // empty.
  if (!options.savesFrom.empty() && fs::is_directory(options.savesFrom, ec)) {
    fs::copy(options.savesFrom, scratch_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) throw AuthorError(fmt::format("cannot read the saves in {}: {}", options.savesFrom, ec.message()));
  }
  world_ = std::make_unique<World>(
      WorldConfig{.seed = options.seed, .dataDir = scratch_.string(), .assetDir = options.assetDir});
  world_->Get<Screen>().Resize(options.width, options.height);
  world_->Get<UiPanel>();
  ConnectUiToInput(*world_);
  registry(*world_);
  if (!world_->HasScene(options.scene))
    throw AuthorError(
        fmt::format("unknown scene \"{}\" (the game has {})", options.scene, Joined(world_->SceneNames())));
  try {
    world_->OpenSceneNow(options.scene);
  } catch (const std::exception& e) {
    throw AuthorError(fmt::format("the scene {} could not be built: {}", options.scene, e.what()));
  }
  // A build can also fail without throwing, leaving only this text behind.
  if (!world_->sceneBuildError().empty())
    throw AuthorError(fmt::format("the scene {} could not be built: {}", options.scene, world_->sceneBuildError()));
}

HeadlessScene::~HeadlessScene() {
  world_.reset();  // its last save goes into the scratch folder, which goes with it
  std::error_code ec;
  fs::remove_all(scratch_, ec);
}

// Steps in whole frames, so a part of a frame rounds up: 0.02 seconds plays two frames, and zero
// or less plays none.
void HeadlessScene::Run(double seconds) {
  for (double t = 0; t < seconds; t += kFrame) world_->Frame(kFrame);
}

}  // namespace ps
