/*
 * Pays out a fixed sum once. Start restores the collected flag and, if the gift is still there,
 * schedules Fill, which splits the value over flying pieces. Each landing adds its share to
 * currentValue and enables the collider. The player's touch then leads to Take, which marks the
 * gift collected, starts the hand-over and saves.
 */
#include "floor/collectable_money_pile.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/money.h"
#include "floor/player_resources.h"
#include "framework/game_saver.h"
#include "framework/serializable_json.h"
#include "framework/util.h"

namespace ps {

std::string CollectableMoneyPile::SavedData::ToJson() const { return Json{{"collected", collected}}.dump(); }

std::optional<CollectableMoneyPile::SavedData> CollectableMoneyPile::SavedData::Parse(const std::string& text) {
  const std::optional<Json> j = ReadObject(&text);
  SavedData d;
  if (!j || !ReadBool(*j, "collected", d.collected)) return std::nullopt;
  return d;
}

void CollectableMoneyPile::Start() {
  TakeCollider();
  const GameSaver* saver = GameSaver::Instance();
  const std::string* text = saver ? saver->GetData(saveDataID) : nullptr;
  // No saver, no record and a record that fails to parse all count as a gift not yet collected.
  savedData = (text ? SavedData::Parse(*text) : std::nullopt).value_or(SavedData{});
  Hub::on(HubEvent::SaveData, {this, &CollectableMoneyPile::OnSaveData});
  RefreshText(currentValue);
  if (!savedData.collected) StartRoutine(Util::Schedule(kFillDelaySeconds, [this] { Fill(); }));
}

void CollectableMoneyPile::Fill() {
  constexpr float kDropHeight = 2, kDropSpread = 2;
  // Limited by the value as well as by maxPieces, so that each piece is worth at least 1. A value
  // of 7 with maxPieces 3 throws three pieces of 2, and the remaining 1 is added directly at the
  // end.
  const int count = static_cast<int>(std::clamp<int64_t>(value, 0, maxPieces));
  const Vec3 from = depositLocation ? depositLocation->position() : transform().position();
  if (count > 0) {
    const int64_t share = value / count;
    for (int i = 0; i < count; ++i)
      ThrowMoney(from + Vec3{0, kDropHeight, 0} + world().random().InsideUnitSphere() * kDropSpread, share);
  }
  AddValue(count > 0 ? value % count : value);
}

void CollectableMoneyPile::ThrowMoney(const Vec3& fromPosition, int64_t amount) {
  const int index = currentPieces;
  // Decided at launch, since currentPieces counts pieces still in the air. A piece beyond
  // maxPieces adds its amount on landing but is destroyed instead of kept.
  const bool stays = index < maxPieces;
  Ref<CollectableMoneyPile> self(this);
  Tween* flight = AddMoneyModel(fromPosition, index, [self, stays, amount](Money& piece) {
    CollectableMoneyPile* pile = self.Get();
    if (!pile) return piece.Destroy();
    pile->AddValue(amount);
    if (Collider* c = pile->collectCollider.Get()) c->SetEnabled(true);
    if (stays)
      pile->moneys.emplace_back(piece);
    else
      piece.Destroy();
  });
  // Without a flight the amount is credited here, and no place in the pile is used up.
  if (!flight) {
    AddValue(amount);
    return;
  }
  if (stays) ++currentPieces;
}

void CollectableMoneyPile::AddValue(int64_t amount) {
  currentValue = SaturatingAdd(currentValue, amount);
  RefreshText(currentValue);
}

void CollectableMoneyPile::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Take();
}

void CollectableMoneyPile::Take() {
  PlayerResources* wallet = PlayerResources::Instance();
  // Returning before the flag is set leaves the gift available for a later touch when nothing has
  // landed or there is no wallet.
  if (currentValue <= 0 || savedData.collected || !wallet) return;
  savedData.collected = true;
  StartHandOver(*wallet, currentValue, -1);  // a gift never earns experience
  currentPieces = TakeLandedPieces(currentPieces);
  currentValue = 0;
  moneys.clear();
  RefreshText(0);
  if (Collider* c = collectCollider.Get()) c->SetEnabled(false);
  if (FeedbackPlayer* f = moneyPickupFeedBack.Get()) f->Play();
  Save();
}

void CollectableMoneyPile::OnHandOverStarted() {
  for (const auto& listener : onCollected)
    if (listener) Guarded("CollectableMoneyPile: collected listener", listener);
}

void CollectableMoneyPile::Save() const {
  if (GameSaver* saver = GameSaver::Instance()) saver->SetData(saveDataID, savedData.ToJson());
}

void CollectableMoneyPile::OnSaveData() {
  FinishHandOver();
  Save();
}

}  // namespace ps
