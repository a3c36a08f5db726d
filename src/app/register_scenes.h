#pragma once
// The game's scenes. The game layer defines this: it registers every scene with the world and returns the
// name of the one to open at start.
#include <string>

namespace ps {

class World;

std::string RegisterScenes(World& world);

}  // namespace ps
