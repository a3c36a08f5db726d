#pragma once
// A paid lock: the player pays its price on the pad in front of it and the room behind opens. The remaining
// price is saved at every payment, so a half-paid room stays half-paid and a paid room opens at once next time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "floor/drop_area.h"
#include "floor/generic_lock.h"
#include "floor/money_receiver.h"
#include "floor/price.h"
#include "floor/price_label.h"
#include "progression/tutorial_event_source.h"

namespace ps {

class Collider;
class MeshRenderer;
class TileInfo;
class WorldLabel;

class LockedRoom : public GenericLock, public IMoneyReceiver, public ITutorialEventSource {
 public:
  static constexpr float kTriggerDelay = 0.7f;      // seconds after enabling before payments are taken
  static constexpr float kRelativePriceUnit = 300;  // authoring prices are relative to this

  int64_t originalPrice = 25;                  // authoring source of originalPrice2
  Price originalPrice2 = Price::Absolute(25);  // resolved when the room is created
  bool alwaysUnlock = false;
  Ref<Transform> paymentTarget;
  Ref<WorldLabel> text;
  Ref<MeshRenderer> dropAreaRenderer;
  int64_t price = 25;             // what is still to pay
  Ref<Collider> triggerCollider;  // the room's own when unset
  std::string saveDataID;
  std::string pelwickEventId;  // the buy-event id
  std::string ID_STR = "lr";   // prefix of the id older saves used
  Ref<TileInfo> tileInfo;      // the room's information tile; optional

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void Initialize(bool unlocked) override;
  void Unlock(bool skip) override;
  void OnUnlockAction() override;

  int64_t GetOriginalPrice() override { return originalPrice2.resolvedValue; }
  int64_t GetCurrentPrice() override { return price; }
  Transform& GetPaymentTarget() override { return paymentTarget ? *paymentTarget : transform(); }
  void Pay(int64_t amount) override;
  bool CanPay() override;
  void AddTutorialEventListener(std::function<void()> callback) override;

  void RefreshText();
  void RefreshDropAreaValue();
  // Authoring: turns the absolute originalPrice into a price relative to the scene's modifier.
  void ConvertPrice();

 private:
  std::optional<int64_t> ReadSavedPrice() const;
  Collider* Trigger();

  DropArea dropArea_;
  PriceLabel label_;
  std::function<void()> tutorialEventCallback_;
  bool roomInitialized_ = false;
};

}  // namespace ps
