#pragma once
// What the money box and the speed-boost box have in common: placing one box near a spawn point, its countdown,
// the count of boxes opened (shared by all restaurants), which boxes are free, and the box's menu held under
// the focus: collect for free, collect for a rewarded advert, or give the box up. The two managers differ in
// what collecting gives, the menu's names and the advert's placement.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "framework/hub.h"
#include "progression/boost_box.h"
#include "progression/boost_spawn_manager.h"

namespace ps {

class AdsButton;
class Button;
class UiElement;

class BoosterBoxManager : public Component, public IBoostManager {
 public:
  static constexpr float kGonePoll = 1;  // seconds between looks whether the box is gone

  std::vector<int> freeBoxesWhenOpenedIn;  // counts of earlier opened boxes at which a box is free, ascending
  float freeBoxChance = 0.2f;              // chance of a free box after the list
  bool alwaysFreeBoxes = false;
  bool freeBox = false;  // the box opened last is free; not saved
  Template boxTemplate;
  float liveDuration = 20;  // seconds a box counts down before it goes
  float spawnRadius = 1;    // a box is placed at a random point of a disc of this radius around the spawn point
  std::string saveDataId;
  int boxesOpened = 0;
  bool menuOpen = false;
  bool holdFocus = false;  // the focus stays held after the menu closes (a money rain's countdown)
  int focusId = -1;
  Ref<BoostBox> activeBox;

  Ref<UiElement> menu, collectButtonRoot, collectWithAdsRoot, closeButtonRoot;
  Ref<AdsButton> collectWithAdsButton;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  Routine HandleSpawnLifetime(Ref<Transform> location) override;
  BoostBox* SpawnBox(const Transform& location);
  void OnBoxEnter(BoostBox& box);
  bool IsFreeBox();
  void EnterMenu(BoostBox& box);
  void RefreshMenu();
  void ExitMenu();
  // The free collect button's click; the advert button's, which collects once the advert was watched.
  void CollectForFree();
  void CollectWithAdvert();
  // The menu has been asked for and not closed yet (it may still wait for the focus).
  bool MenuPending() const { return menuPending_; }

 protected:
  virtual const char* MenuName() const = 0;
  virtual const char* ViewName() const = 0;
  virtual std::string Placement() const = 0;
  // Gives what the box holds.
  virtual void Collect() = 0;
  // Fills the box's own fields after it was placed.
  virtual void SetUpBox(BoostBox& /*box*/) {}
  virtual void RefreshAmount() {}
  // Whether the focus stays held when the menu closes.
  virtual bool KeepsFocus() const { return holdFocus; }
  virtual void LogFreeCheck(int /*entry*/) const {}
  // Runs after the box is gone, before the lifetime ends.
  virtual Routine AfterBoxGone();
  UiElement* HudRoot() const;

 private:
  void FindMenu();
  void WireButtons();
  void OnMenuFocusStart();
  void OnSaveData();

  bool menuPending_ = false;
  bool advertPending_ = false;
  Ref<VirtualCamera> openCamera_;
};

}  // namespace ps
