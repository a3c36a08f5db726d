#pragma once
// A digest of everything the world shows: each object's name, activity and world pose, in creation order.
// Two runs with one seed and one input must end with one digest; the tests and the autoplayer compare them.
#include <cstdint>

namespace ps {

class World;

// Poses are quantised to a tenth of a millimetre so that the digest is insensitive to nothing but real change.
uint64_t StateHash(const World& world);

}  // namespace ps
