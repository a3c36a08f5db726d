#pragma once
// The look tests' juice bar: a first game in a folder of its own, on a screen of the given size, opened past the
// loading cover, with a finger to tap its screens.
#include <filesystem>
#include <memory>
#include <string>

#include "../gl/gl_fixture.h"
#include "engine/scene/world.h"
#include "framework/app_platform.h"
#include "host/app/app_options.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"

namespace ps::test {

class JuiceBarScreenTest : public GlTest {
 protected:
  void Open(const std::string& name, int width, int height) {
    const std::string folder = data.path() + "/" + name;
    std::filesystem::create_directories(folder);
    world_ = MakeHeadlessWorld({.seed = 5, .dataDir = folder, .width = width, .height = height});
    world_->Get<AppPlatform>().version = kAppVersion;  // as the game sets it, so the settings show it whole
    world_->RegisterScene(kJuiceBarScene, BuildJuiceBarScene);
    world_->OpenSceneNow(kJuiceBarScene);
    pilot_ = std::make_unique<FingerPilot>(*world_);
    pilot_->Wait(3);  // past the loading cover
  }

  TempDir data;
  std::unique_ptr<FingerPilot> pilot_;
};

}  // namespace ps::test
