#pragma once
// The food street's keeper of the saves: the street has no restaurant game object, so this writes both
// stores when the application is paused, when it quits and when the street is left.
#include "engine/scene/component.h"

namespace ps {

class FoodMallManager : public Component {
 public:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnSceneClosing() override;
  void OnDestroy() override;

  // Asks every component to push its state, then writes the per-object store and every typed file. False when a
  // file could not be written; it keeps its old content and is tried again.
  bool SaveData();

 private:
  bool closingSaved_ = false;  // the scene's last save is made; its teardown saves nothing more
};

}  // namespace ps
