#pragma once
// The kind of item a template makes. A template is a build function, so the kind is read from a copy built
// switched off (nothing of it wakes or shows) and thrown away at the end of the frame. Callers that ask often
// keep the answers.
#include "floor/item_type.h"

namespace ps {

class World;
struct Template;

ItemType TemplateItemType(World& world, const Template& itemTemplate);

}  // namespace ps
