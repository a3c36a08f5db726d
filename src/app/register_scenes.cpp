#include "app/register_scenes.h"

#include "engine/scene/world.h"
#include "scenes/showcase/showcase_scene.h"

namespace ps {

std::string RegisterScenes(World& world) {
  world.RegisterScene(kShowcaseScene, BuildShowcaseScene);
  return kShowcaseScene;
}

}  // namespace ps
