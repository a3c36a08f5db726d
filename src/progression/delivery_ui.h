#pragma once
// The delivery screen: a HUD button with the order's countdown, a breathing pulse and a dot while a reward
// waits, and a modal that lists the ordered goods with their progress, the time left, the reward and the fast
// bonus; once the order is paid, the collect buttons (plain, or doubled for a rewarded advert) are the only way
// out. The two static operations that build and fill the goods slots serve the order sign too.
//
// The modal keeps one focus: opening it again while it is open or waiting for its turn keeps that focus, so
// that closing it always leaves the player free.
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "floor/item_type.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class AdsButton;
class Button;
class Label;
class UiElement;
class VirtualCamera;
struct DeliveryItemData;
struct DeliveryOption;

class DeliveryUI : public SingletonBehavior<DeliveryUI> {
 public:
  static constexpr const char* kViewName = "DeliveryScreen";
  static constexpr const char* kRewardedLocation = "deliveryOrder";
  static constexpr int kPieces = 20;             // money pieces flown to the wallet
  static constexpr float kBreathSeconds = 0.7f;  // one pulse of the HUD button, out and back
  static constexpr float kBreathScale = 1.2f;
  static constexpr int kBreathLoops = 4;           // two pulses (each out and back)
  static constexpr float kBreathPauseSeconds = 4;  // between two pairs of pulses
  static constexpr float kDoubledMultiplier = 2;

  // Scene data.
  Ref<VirtualCamera> focusCamera;

  // Elements, found when the screen starts.
  Ref<UiElement> deliveryMenu, itemsRoot, uncompletedRoot, completedRoot, fastDeliveryInfo, fastTimerLabelRoot;
  Ref<UiElement> closeButtonRoot, openDeliveryButton, notificationDot;
  Ref<Label> reward, completedReward, rewardMultiplier, timerModalLabel, timerUiLabel;
  Ref<Button> closeButton, collectButton, openButton;
  Ref<AdsButton> collectButtonAds;

  // Run time.
  std::map<ItemType, Ref<UiElement>> itemElements;
  bool deliveryActive = false;
  bool collectable = false;
  bool viewOpen = false;  // a focus runs that keeps pads and menus closed
  int focusId = -1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool IsOpen() const { return focusId >= 0; }

  // Called by the order.
  void SetTimers(float remaining, bool fast);
  void EnableCollect();
  void DeliveryEnded();
  void RefreshDeliveryData();

  // Shows one slot of `root` per option, in order, with the option's icon; hides the slots left over.
  static std::map<ItemType, Ref<UiElement>> InitDeliveryIcons(UiElement& root,
                                                              const std::vector<DeliveryOption>& options);
  // Writes each line's amount and progress into its slot.
  static void SetDeliveryData(const std::map<ItemType, Ref<UiElement>>& slots,
                              const std::vector<DeliveryItemData>& lines);
  // "m:ss" of the whole seconds left.
  static std::string TimerText(float remaining);

  void RefreshDeliveryIcons();
  void RefreshRewardLabels();
  void RefreshFastDelivery();
  void RefreshCompleted();
  void TryShowOpenButton();
  void ShowButtons();
  void HideButtons();
  void Collect();

 private:
  void FindElements();
  void WireButtons();
  void OnDeliveryStart();
  void OnModalFocusStart();
  void CollectWithAdvert();
  void StartBreathing();
  bool Fast() const;

  bool subscribed_ = false;
  bool advertPending_ = false;
};

}  // namespace ps
