/*
 * Keeps the remaining price of a room and opens the room when nothing is left to pay. Initialize
 * restores that price from the save, or takes the full one, and opens a paid room without its buy
 * event. From then on each Pay lowers the price, stores it, redraws the label and the pad, and
 * unlocks at zero or below. The trigger collider's enabled state doubles as the permission to pay.
 */
#include "floor/locked_room.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/publisher_link.h"
#include "floor/saved_price.h"
#include "floor/tile_info.h"
#include "framework/game_saver.h"
#include "framework/util.h"
#include "ui/money_text.h"

namespace ps {

void LockedRoom::Awake() { originalPrice2.Init(); }

Collider* LockedRoom::Trigger() {
  if (!triggerCollider) triggerCollider = gameObject().GetComponent<Collider>();
  return triggerCollider.Get();
}

// A room that appears under the player (a reveal, a scene start) must not take money before it is seen.
void LockedRoom::OnEnable() {
  if (Collider* trigger = Trigger()) trigger->SetEnabled(false);
  StartRoutine(Util::Schedule(
      [this] {
        if (Collider* trigger = Trigger()) trigger->SetEnabled(true);
      },
      kTriggerDelay));
}

void LockedRoom::OnDisable() { label_.OnOwnerDisabled(); }

bool LockedRoom::CanPay() {
  const Collider* trigger = Trigger();
  return trigger && trigger->enabled();
}

std::optional<int64_t> LockedRoom::ReadSavedPrice() const {
  const GameSaver* saver = GameSaver::Instance();
  if (!saver) return std::nullopt;
  // The current id wins; the id built from ID_STR and the transform is tried when the first gives
  // no price.
  if (std::optional<int64_t> saved = ParseSavedPrice(saver->GetData(saveDataID))) return saved;
  return ParseSavedPrice(saver->GetData(GameSaver::GetId(ID_STR, transform())));
}

void LockedRoom::Initialize(bool unlocked) {
  // A second call would read the price again and could repeat the unlock, so the first one wins.
  if (roomInitialized_) return;
  roomInitialized_ = true;
  dropArea_.Remember(dropAreaRenderer.Get());
  label_.label = text;
  if (alwaysUnlock) {
    GenericLock::Initialize(true);
    Unlock(true);
  } else {
    const std::optional<int64_t> saved = ReadSavedPrice();
    price = saved ? *saved : originalPrice2.resolvedValue;
    // With a full price of 100, a saved 40 leaves the room closed with 40 to pay, and a saved 0
    // opens it. Without a saved price, the argument alone decides.
    const bool open = unlocked || (saved && *saved <= 0);
    GenericLock::Initialize(open);
    if (open) Unlock(true);
  }
  RefreshText();
  RefreshDropAreaValue();
}

void LockedRoom::Pay(int64_t amount) {
  // Negating INT64_MIN would overflow, so that amount is replaced by the largest one that can be
  // subtracted. An overpayment leaves the price below zero, which counts as paid here and on
  // loading.
  price = SaturatingAdd(price, amount == INT64_MIN ? INT64_MAX : -amount);
  if (GameSaver* saver = GameSaver::Instance()) saver->SetData(saveDataID, SavedPriceText(price));
  RefreshText();
  RefreshDropAreaValue();
  // Pieces still in flight arrive after the last unit: the room opens, and is bought, once.
  if (price <= 0 && !isUnlocked) Unlock(false);
}

void LockedRoom::Unlock(bool skip) {
  dropArea_.CompleteTween();
  GenericLock::Unlock(skip);
  if (tutorialEventCallback_) tutorialEventCallback_();
  if (TileInfo* tile = tileInfo.Get()) tile->Hide(false);
  // A skipped unlock still runs the tutorial callback and hides the tile, but ends here, so
  // restoring an open room reports no purchase.
  if (skip) return;
  if (pelwickEventId.empty())
    LogWarning("LockedRoom: Pelwick event id is empty");
  else
    PublisherLink::SendBuyEvent(pelwickEventId + "-Unlock");
}

void LockedRoom::OnUnlockAction() { Hub::emit(HubEvent::LockedRoomUnlocked, Ref<Object>(this)); }

void LockedRoom::AddTutorialEventListener(std::function<void()> callback) {
  tutorialEventCallback_ = std::move(callback);
}

void LockedRoom::RefreshText() {
  label_.Refresh(*this, [this] { return MoneyToString(price); });
}

void LockedRoom::RefreshDropAreaValue() { dropArea_.SetValue(PaidFraction(price, originalPrice2.resolvedValue)); }

// An originalPrice of 600 becomes the relative price 2.
void LockedRoom::ConvertPrice() { originalPrice2 = Price(static_cast<float>(originalPrice) / kRelativePriceUnit); }

void LockedRoom::OnTriggerEnter(Collider& other) {
  if (isUnlocked || !other.gameObject().CompareTag("Player")) return;
  if (TileInfo* tile = tileInfo.Get()) {
    // The tile gets the full price, not what is left of it.
    tile->SetUnlockInfo(originalPrice2.resolvedValue);
    tile->Show();
  }
  dropArea_.Grow(world().Get<Tweens>());
}

void LockedRoom::OnTriggerExit(Collider& other) {
  if (isUnlocked || !other.gameObject().CompareTag("Player")) return;
  dropArea_.Rest(world().Get<Tweens>());
}

}  // namespace ps
