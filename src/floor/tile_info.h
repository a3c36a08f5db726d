#pragma once
// The information tile beside an upgrade pad or a locked room, and the stand-alone pop-up.
//
// A TileInfo pops its model up when its pad asks and shrinks it away once the player has walked off; the one
// shared TileInfoManager fills the panel with the figures of the tile shown last, and showing a tile hides
// every other at once. A PopupUi shows and hides its model by the player's distance alone.
//
// The component belongs on an object that stays active (the pad); the model is a child that it switches on
// and off, so the distance watch keeps running while the model is hidden.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/draw.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "floor/upgradeable.h"

namespace ps {

class MeshRenderer;
class TileInfoManager;
class Tween;

enum class TileInfoType { Upgrade = 0, Unlock = 1 };

// The pop-up of a tile's model: it grows from a small scale to its size, and shrinks a little before it is
// switched off. A model that is shrinking away counts as hidden, so that a show in those few frames is kept.
class TilePopUp {
 public:
  static constexpr float kFromScale = 0.3f;  // the model grows from this ...
  static constexpr float kUpSeconds = 0.1f;  // ... to 1 in this time
  static constexpr float kDownScale = 0.5f;
  static constexpr float kDownSeconds = 0.06f;

  void Up(GameObject& model);
  void Down(GameObject& model, bool now);
  bool IsUp(const GameObject* model) const;

 private:
  Ref<Tween> tween_;
  bool shrinking_ = false;
};

// The player's straight-line distance to a point; absent when there is no player in the scene.
bool DistanceToPlayer(const Vec3& point, float& distance);

class TileInfo : public Component {
 public:
  static constexpr float kWatchSeconds = 0.1f;  // between two distance checks

  Ref<GameObject> model;  // what pops up
  TileInfoType type = TileInfoType::Upgrade;
  std::vector<Ref<MeshRenderer>> iconRenderers;  // the icons painted on the model, one per row
  Texture defaultIcon;                           // for rows beyond the renderers
  Texture unlockIcon;                            // shown for a locked room
  float showDistanceToPlayer = 3.2f;             // the player this far away or farther hides the tile
  RoutineHandle showingRoutine;                  // the running distance watch

  void Start() override;
  void OnDestroy() override;

  // Pops the tile up and makes it the panel's; nothing while it is already up.
  void Show();
  // At once, or with a short shrink.
  void Hide(bool now);
  // Gives each row its icon and hands the figures to the panel.
  void SetUpgradeInfo(TileInfoUpgradeData data);
  void SetUnlockInfo(int64_t price);
  // Another tile was shown: this one hides at once.
  void StopShowing(TileInfo& shown);

  // Up, or on its way up: not hidden and not shrinking away.
  bool IsShown() const;
  bool listening() const { return listening_; }

 private:
  Routine HandleShowing();
  void StopWatch();

  TilePopUp popUp_;
  Ref<TileInfoManager> subscribedTo_;
  uint64_t listenerKey_ = 0;
  bool listening_ = false;
};

class PopupUi : public Component {
 public:
  static constexpr float kApproachPollSeconds = 0.5f;

  Ref<GameObject> model;
  float hideDistanceToPlayer = 3.2f;  // the player this far away or farther hides the pop-up
  bool showIfPlayerIsClose = true;    // watch the player's approach while enabled
  float showDistanceToPlayer = 2.5f;  // the player nearer than this shows it
  float cooldownToShowAgain = 1;      // seconds after a show before the approach is checked again
  RoutineHandle showRoutine;          // the approach watch
  RoutineHandle showingRoutine;       // the distance watch

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void Show();
  void Hide(bool now);
  void StopShowing(PopupUi& shown);

  bool IsShown() const;

 private:
  Routine HandleShowing();
  Routine HandleHiding();
  void StopWatch();

  TilePopUp popUp_;
};

}  // namespace ps
