#include "app/register_scenes.h"

namespace ps {

// No scenes yet: the game layer replaces this with its own. An empty name opens no scene, so the window
// shows an empty world.
std::string RegisterScenes(World& /*world*/) { return {}; }

}  // namespace ps
