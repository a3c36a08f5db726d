#pragma once
// New items from a template, for the stations that make them.
#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "floor/item.h"

namespace ps {

// A copy of an item template at a world pose, under a parent; nullptr when the template is unset or makes
// no item (such a copy is destroyed again).
Item* SpawnItemCopyAt(World& world, const Template& itemTemplate, const Vec3& position, const Quat& rotation,
                      Transform* parent);

// The same at a transform's pose, logging a failure under `who` ("ConveyorSource", ...).
Item* SpawnItemCopy(World& world, const Template& itemTemplate, const Transform& at, Transform& parent,
                    const char* who);

}  // namespace ps
