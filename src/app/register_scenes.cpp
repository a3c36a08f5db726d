#include "app/register_scenes.h"

#include "engine/scene/world.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/mexican/mexican_scene.h"
#include "scenes/showcase/showcase_scene.h"

namespace ps {

std::string RegisterScenes(World& world) {
  world.RegisterScene(kMainLoadingScene, BuildMainLoadingScene);
  world.RegisterScene(kJuiceBarScene, BuildJuiceBarScene);
  world.RegisterScene(kBuffetScene, BuildBuffetScene);
  world.RegisterScene(kMexicanScene, BuildMexicanScene);
  world.RegisterScene(kShowcaseScene, BuildShowcaseScene);
  return kMainLoadingScene;
}

}  // namespace ps
