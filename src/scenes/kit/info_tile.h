#pragma once
// The information tile of a pad: a short wooden post beside it, on whose top the tile card stands while the
// player is on the pad. The tile's rows and a locked room's card get drawn icons of their own.
#include "floor/tile_info.h"

namespace ps {

class GameObject;
class World;

namespace kit {

TileInfo& AttachInfoTile(World& world, GameObject& pad, TileInfoType type);

}  // namespace kit
}  // namespace ps
