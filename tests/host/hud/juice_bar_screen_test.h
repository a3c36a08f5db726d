#pragma once
// The look tests' juice bar: a first game in a folder of its own, on a screen of the given size, opened past the
// loading cover, with a finger to tap its screens.
#include <filesystem>
#include <memory>
#include <string>

#include "../gl/gl_fixture.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "framework/app_platform.h"
#include "host/app/app_options.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/temp_dir.h"

namespace ps::test {

class JuiceBarScreenTest : public GlTest {
 protected:
  void Open(const std::string& name, int width, int height) {
    const std::string folder = data.path() + "/" + name;
    std::filesystem::create_directories(folder);
    world_ =
        std::make_unique<World>(WorldConfig{.seed = 5, .dataDir = folder, .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    world_->Get<Screen>().Resize(width, height);
    world_->Get<UiPanel>();
    world_->Get<AppPlatform>().version = kAppVersion;  // as the game sets it, so the settings show it whole
    ConnectUiToInput(*world_);
    world_->RegisterScene(kJuiceBarScene, BuildJuiceBarScene);
    world_->OpenSceneNow(kJuiceBarScene);
    pilot_ = std::make_unique<FingerPilot>(*world_);
    pilot_->Wait(3);  // past the loading cover
  }

  TempDir data;
  std::unique_ptr<FingerPilot> pilot_;
};

}  // namespace ps::test
