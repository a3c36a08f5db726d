#pragma once
// The drawn skin of a jointed figure (see character_builder.h): dresses the figure's joints in the meshes and
// materials of a look without rebuilding them, so that whatever hangs on a joint (a carried pile, a cup in the
// hand, a piece of clothing) and the animator's hold on the joints stay as they are. Put it on the object the
// figure was built under.
#include "engine/render/character_builder.h"
#include "engine/scene/game_object.h"

namespace ps {

class CharacterSkin : public Component {
 public:
  // Builds the figure for the look under this object and records it; a second call redresses instead.
  GameObject& Build(const CharacterLook& look);
  // Swaps every joint's meshes and materials for those of the look; joints missing here are skipped.
  void SetLook(const CharacterLook& look);
  const CharacterLook& look() const { return look_; }

 private:
  CharacterLook look_;
  bool built_ = false;
};

}  // namespace ps
