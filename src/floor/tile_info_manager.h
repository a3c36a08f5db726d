#pragma once
// The one panel of tile information. The pads' tiles hand it their figures: a station's level, its progress
// over all levels, its work time now and next (or the speed gained, in percent) and up to three rows of
// values now and next; or, for a locked room, "Buy" with the price. Only the tile shown last may fill the
// upgrade view, so a late refresh from a pad the player has left cannot overwrite the panel.
//
// The panel is drawn as a card standing over the current tile's model, following it on the screen and
// growing and shrinking with it; it is seen only while that model is up.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/draw.h"
#include "engine/ui/label.h"
#include "floor/upgradeable.h"
#include "framework/event.h"
#include "framework/singleton.h"
#include "ui/progress_bar.h"

namespace ps {

class Camera;
class TileInfo;
class World;

class TileInfoManager : public SingletonBehavior<TileInfoManager> {
 public:
  struct CustomRow {
    Ref<UiElement> root, icon;
    Ref<Label> from, to;
    Ref<UiElement> toRoot;
  };

  static constexpr int kCustomRowCount = 3;
  static constexpr float kPercentModeTimeWidth = 75;  // percent of its row, when there is no "next" time
  static constexpr float kCardLift = 8;               // panel units between the model's point and the card
  static constexpr float kPointerShare = 0.16f;       // where across the card its pointer meets the model
  static constexpr float kScreenMargin = 6;           // the card keeps this far inside the panel's edges
  static constexpr float kTailInset = 18;             // the pointer stays this far from the card's sides

  Ref<Label> title;
  Ref<UiElement> upgradeRoot;
  Ref<ProgressBar> upgradeProgressBar;
  Ref<Label> timeFrom, timeTo;
  Ref<UiElement> timeFromRoot, timeToRoot;
  std::vector<CustomRow> customRows;
  Ref<UiElement> unlockRoot;
  Ref<Label> unlockPrice;
  Ref<UiElement> unlockIcon;
  Event<TileInfo&> onShow;
  Ref<TileInfo> currentTileInfo;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  void Show(TileInfo& tileInfo);
  // Fills the upgrade view; false, with nothing changed, when the caller is not the current tile.
  bool SetUpgradeData(TileInfo& caller, const TileInfoUpgradeData& data);
  // Fills the unlock view, whichever tile is current.
  void SetUnlockData(int64_t price, const Texture& icon);

  // The texts of the figures, as the panel writes them.
  static std::string LevelText(int32_t currentLevel);
  static std::string SecondsText(float seconds);
  static std::string PercentText(float speedTo, float speedOriginal);

  // The card that is placed over the current tile.
  UiElement* card() const { return card_.Get(); }

 private:
  static bool UseSeconds();
  void PlaceCard();
  const Camera* MainCamera();

  Ref<UiElement> root_;
  Ref<Camera> camera_;  // the main camera, looked up again only when it is gone or no longer the main one
  Ref<UiElement> card_;
  Ref<UiElement> tail_;
};

// Puts the panel's document and its manager into a scene, above the world-anchored labels and below the HUD.
GameObject& BuildTileInfoPanel(World& world);

}  // namespace ps
