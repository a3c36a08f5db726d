/*
 * Registers seven scenes with the world, each as a name paired with the function that builds it,
 * and returns the loading scene's name as the one to open first. A new scene needs its own line
 * here beside the others.
 */
#include "app/register_scenes.h"

#include "engine/scene/world.h"
#include "scenes/bakery/bakery_scene.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/food_mall/food_mall_scene.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/mexican/mexican_scene.h"
#include "scenes/sushi/sushi_scene.h"

namespace ps {

std::string RegisterScenes(World& world) {
  world.RegisterScene(kMainLoadingScene, BuildMainLoadingScene);
  world.RegisterScene(kJuiceBarScene, BuildJuiceBarScene);
  world.RegisterScene(kBuffetScene, BuildBuffetScene);
  world.RegisterScene(kSushiScene, BuildSushiScene);
  world.RegisterScene(kBakeryScene, BuildBakeryScene);
  world.RegisterScene(kMexicanScene, BuildMexicanScene);
  world.RegisterScene(kit::kFoodMallScene, BuildFoodMallScene);
  return kMainLoadingScene;
}

}  // namespace ps
