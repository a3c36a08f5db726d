/*
 * Turns payments into station levels. Pay lowers the remaining price; when it reaches 0,
 * upgradePending_ is set and a delayed routine starts. That routine and the save handler both end
 * in Settle, and the flag makes one payoff buy one level whichever comes first. The first station
 * is the authority: prices, level, buy event and save id come from it. Start must find the
 * stations before it reads the saved price, because the save id is built from the first one.
 */
#include "floor/upgrader.h"

#include "engine/core/log.h"
#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "floor/player_resources.h"
#include "floor/publisher_link.h"
#include "floor/saved_price.h"
#include "floor/station_stats.h"
#include "floor/tile_info.h"
#include "framework/game_saver.h"
#include "framework/util.h"
#include "progression/mission_event_emitter.h"
#include "ui/money_text.h"

namespace ps {

std::optional<PricedUpgradeSavedData> Upgrader::LoadLegacy(const std::string& saveId) {
  return LoadLegacyUpgrade(saveId);
}

void Upgrader::Start() {
  BuildTargets();
  IUpgradeable* first = First();
  if (!first) {
    LogError("Upgrader: {} has no first station to upgrade", gameObject().name());
    // Prices of 0 make the pad count as maxed, so Pay refuses money and the label reads MAX.
    // Without a station there is no save id either, so this branch does not subscribe to saves.
    originalPrice = 0;
    price = 0;
  } else {
    originalPrice = first->GetCurrentOriginalPrice();
    ReadSavedPrice();
    Hub::on(HubEvent::SaveData, HubListener(this, &Upgrader::OnSaveData));
    subscribed_ = true;
  }
  label_.label = text;
  dropArea_.Remember(dropAreaRenderer.Get());
  RefreshText();
  RefreshDropAreaValue();
  // One scale is stored per target, with 1 for an empty entry, so that both lists keep the same
  // indexes for Celebrate.
  for (const Ref<Transform>& part : upgradeAnimationTargets)
    upgradeAnimationTargetScales_.push_back(part ? part->localScale() : Vec3{1});
  ReportLevel();
}

// The order decides who is first: targetObject when it is set, otherwise the first listed object.
// IUpgradeable is not a Component, so each station is cross-cast to be held in a Ref and cast back
// on use. A listed object without the interface keeps its place as a null entry.
void Upgrader::BuildTargets() {
  targets_.clear();
  if (targetObject) targets_.emplace_back(dynamic_cast<Component*>(targetObject->GetComponent<IUpgradeable>()));
  for (const Ref<GameObject>& object : targetObjects) {
    IUpgradeable* station = object ? object->GetComponent<IUpgradeable>() : nullptr;
    if (!station) LogError("Upgrader: target object does not have IUpgradeable interface");
    targets_.emplace_back(dynamic_cast<Component*>(station));
  }
}

std::vector<IUpgradeable*> Upgrader::targets() const {
  std::vector<IUpgradeable*> out;
  out.reserve(targets_.size());
  for (const Ref<Component>& t : targets_) out.push_back(dynamic_cast<IUpgradeable*>(t.Get()));
  return out;
}

IUpgradeable* Upgrader::First() const {
  return targets_.empty() ? nullptr : dynamic_cast<IUpgradeable*>(targets_.front().Get());
}

std::string Upgrader::SaveId() {
  IUpgradeable* first = First();
  return first ? first->GetSaveDataId() + kSaveSuffix : std::string();
}

// Needs a first station, which Start has checked before calling. Only a saved price above 0
// counts; a missing, unreadable or zero one gives way to the station's own price, which is 0 at
// the last level.
void Upgrader::ReadSavedPrice() {
  const GameSaver* saver = GameSaver::Instance();
  const std::optional<int64_t> saved = ParseSavedPrice(saver ? saver->GetData(SaveId()) : nullptr);
  price = saved && *saved > 0 ? *saved : First()->GetCurrentPrice();
}

void Upgrader::OnSaveData() {
  // The hub may tell this pad before the wallet: money still on its way here must be counted first.
  if (PlayerResources* wallet = PlayerResources::Instance()) wallet->SettleInFlight();
  // A quit or a scene change may come within the wait: the paid level must reach the save with its price.
  if (upgradePending_) Settle();
  // Read after Settle, so a pad paid off just before the save stores the next level's price and
  // not the 0 or less it stood at.
  GameSaver* saver = GameSaver::Instance();
  if (saver && First()) saver->SetData(SaveId(), SavedPriceText(price));
}

void Upgrader::OnEnable() { Cooldown(); }

void Upgrader::OnDisable() { label_.OnOwnerDisabled(); }

void Upgrader::OnDestroy() {
  // Start subscribes only when there is a first station; otherwise there is nothing to write or
  // unhook.
  if (!subscribed_) return;
  // A pad that goes on its own, with the scene going on, would take what was paid into it along: it is written
  // now. (A scene change saves before any of its objects goes.)
  OnSaveData();
  Hub::off(HubEvent::SaveData, HubListener(this, &Upgrader::OnSaveData));
}

// The flag only changes what CanPay answers. Pay does not look at it, so money that arrives during
// the wait still counts.
void Upgrader::Cooldown() {
  onCooldown = true;
  StartRoutine(Util::Schedule([this] { onCooldown = false; }, kCooldown));
}

Transform& Upgrader::GetPaymentTarget() {
  if (IsMaxed()) LogWarning("Upgrader: original price is 0");
  return paymentTarget && !IsMaxed() ? *paymentTarget : transform();
}

void Upgrader::Pay(int64_t amount) {
  if (IsMaxed()) {
    LogWarning("Upgrader: upgrade is already max level");
    return;
  }
  // INT64_MIN has no positive counterpart, so it is swapped for INT64_MAX before the capped sum.
  // With 25 to pay, a payment of 10 leaves 15; a further 20 leaves -5, which starts the upgrade.
  price = SaturatingAdd(price, amount == INT64_MIN ? INT64_MAX : -amount);
  // Pieces still in flight keep arriving after the pad is paid off; they must not buy a second level.
  if (price <= 0 && !upgradePending_) {
    upgradePending_ = true;
    upgradeRoutine_ = StartRoutine(Upgrade());
  }
  RefreshText();
  RefreshDropAreaValue();
}

void Upgrader::AddTutorialEventListener(std::function<void()> callback) {
  tutorialEventCallback_ = std::move(callback);
}

Routine Upgrader::Upgrade() {
  dropArea_.CompleteTween();
  co_await Seconds(kUpgradeDelay);
  Settle();
}

// Clearing the flag first turns a later call for the same payoff into a no-op. Stopping the
// routine matters when a save gets here during the wait. Any overpayment ends here, since price is
// replaced by the next level's and not reduced further.
void Upgrader::Settle() {
  if (!upgradePending_) return;
  upgradePending_ = false;
  if (upgradeRoutine_) StopRoutine(upgradeRoutine_);
  IUpgradeable* first = First();
  if (!first) return;
  first->Upgrade(false);
  // The first station has just raised the stat; the others get true so that a shared stat rises
  // once per payoff.
  const std::vector<IUpgradeable*> stations = targets();
  for (size_t i = 1; i < stations.size(); ++i)
    if (stations[i]) stations[i]->Upgrade(true);
  originalPrice = first->GetCurrentOriginalPrice();
  price = first->GetCurrentPrice();
  ReportLevel();
  // The level is read after the upgrade: going from level 2 to 3 sends an id ending in
  // "-Upgrade-3".
  PublisherLink::SendBuyEvent(first->GetType() + "-Upgrade-" + std::to_string(first->GetCurrentLevel()));
  RefreshText();
  RefreshDropAreaValue();
  RefreshTileInfo();
  Celebrate();
  Cooldown();
  // Runs last, so the listener finds the new level and price in place.
  if (tutorialEventCallback_) tutorialEventCallback_();
}

void Upgrader::ReportLevel() {
  IUpgradeable* first = First();
  if (auto* emitter = gameObject().GetComponent<MissionEventEmitter>(); emitter && first)
    emitter->EmitWithLevel(first->GetCurrentLevel());
}

void Upgrader::Celebrate() {
  for (const Ref<ParticleSystem>& particles : upgradeParticles)
    if (particles) particles->Play();
  if (upgradeFeedback) upgradeFeedback->Play();
  Tweens& tweens = world().Get<Tweens>();
  // The second bound covers a pulse before Start has stored the scales.
  for (size_t i = 0; i < upgradeAnimationTargets.size() && i < upgradeAnimationTargetScales_.size(); ++i) {
    if (!upgradeAnimationTargets[i]) continue;
    Transform& part = *upgradeAnimationTargets[i];
    // The pulse works from the stored scale, not the current one, so a pulse begun during another
    // still ends at the right size. A part at scale 1 goes to 1.2 and back to 1.
    const Vec3 rest = upgradeAnimationTargetScales_[i];
    Sequence& pulse = tweens.NewSequence();
    pulse.Append(tweens.Scale(part, rest * kPulseScale, kPulseUpSeconds).SetEase(Ease::OutSine));
    pulse.Append(tweens.Scale(part, rest, kPulseDownSeconds).SetEase(Ease::InSine));
  }
}

std::string Upgrader::PriceText() const {
  // Must come before the price check, because a maxed pad can also have a price of 0 and would
  // show the dots.
  if (IsMaxed()) return "MAX";
  if (price <= 0) return "...";  // paid off, the new level on its way
  return MoneyToString(price);
}

void Upgrader::RefreshText() {
  label_.Refresh(*this, [this] { return PriceText(); });
}

void Upgrader::RefreshDropAreaValue() { dropArea_.SetValue(PaidFraction(price, originalPrice)); }

void Upgrader::RefreshTileInfo() {
  IUpgradeable* first = First();
  if (TileInfo* tile = tileInfo.Get(); tile && first) tile->SetUpgradeInfo(first->GetTileInfo());
}

void Upgrader::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (TileInfo* tile = tileInfo.Get()) tile->Show();
  RefreshTileInfo();
  // A maxed pad still shows its tile, but its drop area does not grow because it takes no money.
  if (!IsMaxed()) dropArea_.Grow(world().Get<Tweens>());
}

void Upgrader::OnTriggerExit(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  dropArea_.Rest(world().Get<Tweens>());
}

}  // namespace ps
