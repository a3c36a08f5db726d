/*
 * Keeps the pile's record in step with the pieces flying in, lying in the block and being taken.
 * ThrowMoney reserves a slot at once, but the value is added only on landing. Take hands over the
 * landed value, empties the record and saves it; Start reads the record back and rebuilds the
 * block from its piece count.
 */
#include "floor/money_pile.h"

#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/money.h"
#include "floor/player_resources.h"
#include "framework/game_saver.h"
#include "framework/serializable_json.h"

namespace ps {

std::string MoneyPile::SavedData::ToJson() const {
  return Json{
      {"currentValueWithExp", currentValueWithExp}, {"currentValue", currentValue}, {"currentPieces", currentPieces}}
      .dump();
}

std::optional<MoneyPile::SavedData> MoneyPile::SavedData::Parse(const std::string& text) {
  // With exceptions switched off, malformed text yields a discarded value, which fails the object
  // test below. A missing key or a wrong type throws instead and is caught.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  SavedData d;
  try {
    d.currentValueWithExp = j.at("currentValueWithExp").get<int64_t>();
    d.currentValue = j.at("currentValue").get<int64_t>();
    d.currentPieces = j.at("currentPieces").get<int32_t>();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
  return d;
}

void MoneyPile::Start() {
  TakeCollider();
  const GameSaver* saver = GameSaver::Instance();
  const std::string* text = saver ? saver->GetData(saveDataID) : nullptr;
  std::optional<SavedData> saved = text ? SavedData::Parse(*text) : std::nullopt;
  if (text && !saved) LogWarning("MoneyPile: the saved record of {} is not one, starting empty", saveDataID);
  savedData = saved.value_or(SavedData{});
  // The clamp keeps a negative or too large stored count from building pieces outside the block.
  const int restored = std::clamp(savedData.currentPieces, 0, maxPieces);
  for (int i = 0; i < restored; ++i) {
    // Restored pieces only rebuild the block; the value comes from the record.
    Ref<MoneyPile> self(this);
    // Take raises generation_, so a restored piece landing after it sees a different number,
    // destroys itself and gives its place in the count back.
    const int generation = generation_;
    AddMoneyModel(transform().position(), i, [self, generation](Money& piece) {
      MoneyPile* pile = self.Get();
      if (pile && pile->generation_ == generation) {
        pile->moneys.emplace_back(piece);
      } else {
        piece.Destroy();
        if (pile) --pile->savedData.currentPieces;
      }
    });
  }
  Hub::on(HubEvent::SaveData, {this, &MoneyPile::OnSaveData});
  RefreshText(savedData.currentValue);
}

void MoneyPile::ThrowMoney(const Vec3& fromPosition, int64_t value, int64_t expValue) {
  const int index = savedData.currentPieces;
  // Decided at the throw, not at the landing. With maxPieces 10 and 9 counted, this piece gets
  // slot 9 and stays; the next has index 10, still delivers its value and is destroyed.
  const bool stays = index < maxPieces;
  Ref<MoneyPile> self(this);
  Tween* flight = AddMoneyModel(fromPosition, index, [self, stays, value, expValue](Money& piece) {
    MoneyPile* pile = self.Get();
    if (!pile) return piece.Destroy();
    pile->AddValue(value, expValue);
    if (Collider* c = pile->collectCollider.Get()) c->SetEnabled(true);
    if (stays)
      pile->moneys.emplace_back(piece);
    else
      piece.Destroy();
  });
  if (!flight) {
    AddValue(value, expValue);  // no piece to show it with, but the money is the pile's all the same
    return;
  }
  // Counted while still in flight, so that the next throw aims at the next slot.
  if (stays) ++savedData.currentPieces;
}

void MoneyPile::AddValue(int64_t amount, int64_t expValue) {
  savedData.currentValue = SaturatingAdd(savedData.currentValue, amount);
  // expValue is a part of amount, not an addition to it.
  if (expValue > 0) savedData.currentValueWithExp = SaturatingAdd(savedData.currentValueWithExp, expValue);
  RefreshText(savedData.currentValue);
}

void MoneyPile::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) Take();
}

void MoneyPile::Take() {
  PlayerResources* wallet = PlayerResources::Instance();
  if (savedData.currentValue <= 0 || !wallet) return;
  // The amounts must be handed over before they are zeroed below.
  StartHandOver(*wallet, savedData.currentValue, savedData.currentValueWithExp);
  savedData.currentPieces = TakeLandedPieces(savedData.currentPieces);
  savedData.currentValue = 0;
  savedData.currentValueWithExp = 0;
  moneys.clear();
  ++generation_;
  RefreshText(0);
  // The next thrown piece to land switches the collider on again.
  if (Collider* c = collectCollider.Get()) c->SetEnabled(false);
  if (FeedbackPlayer* f = moneyPickupFeedBack.Get()) f->Play();
  // Saved at once; otherwise the stored record would still hold the money just taken.
  Save();
}

void MoneyPile::Save() const {
  if (GameSaver* saver = GameSaver::Instance()) saver->SetData(saveDataID, savedData.ToJson());
}

void MoneyPile::OnSaveData() {
  // Comes before Save so that the record is written from the state it leaves.
  FinishHandOver();
  Save();
}

}  // namespace ps
