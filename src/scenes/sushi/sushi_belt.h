#pragma once
// Scene kit of the sushi bar: a conveyor belt laid along world z, starting at `start` and growing towards -z by
// sections of two seats, one on each side. Its counter at the start (on the +z side) holds the plate sink and the
// food sink; the loader joins a plate and a dish on the start's cross piece. Sections past the first are built
// hidden-ready under the belt, for the floor plan to put behind locks; the belt counts the locks it is given.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "floor/sushi_conveyor_stats.h"

namespace ps {

class AddInitialItems;
class BotLocation;
class GameObject;
class ItemSink;
class ItemSource;
class SushiConveyor;
class Transform;
class World;

namespace kit {

struct SushiBeltDef {
  std::string id;    // object names
  Vec3 start;        // where the straights begin; the counter stands beyond it, towards +z
  int sections = 5;  // at the longest, the first included
  Transform* parent = nullptr;
  std::shared_ptr<SushiConveyorStats> stats;
  int32_t startPlates = 2;  // on the plate sink at every start, before the level's extra plates
};

struct SushiSeatParts {
  BotLocation& seat;  // on the floor beside its stool
  ItemSource& top;    // where the used plate is left, on the belt's ledge
};

struct SushiBeltParts {
  SushiConveyor& belt;
  ItemSink& plates;
  ItemSink& food;
  std::vector<GameObject*> sections;  // in order; the first is open from the start
  std::vector<SushiSeatParts> seats;  // two a section, in section order
};

// The belt's level rows, prices relative to the restaurant's modifier; `saveId` must be unique in the game.
std::shared_ptr<SushiConveyorStats> SushiBeltStats(const std::string& saveId);

// Builds the whole belt. The world's length of a section and the seats' offsets are fixed here.
SushiBeltParts SushiBelt(World& world, const SushiBeltDef& def);

// The length of one section along z, metres.
inline constexpr float kSushiSectionLength = 2.0f;

}  // namespace kit
}  // namespace ps
