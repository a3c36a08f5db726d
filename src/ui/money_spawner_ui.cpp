/*
 * Splits a reward into shares, one for each money model, and credits a share when its model
 * reaches the money display. Each call of SpawnMoney makes a Payout, shared between the spawning
 * routine, the flying pieces and the list that the save handler walks. Either the arrival or a
 * save credits a share, and the payout's open flag keeps the two from both doing it.
 */
#include "ui/money_spawner_ui.h"

#include "engine/scene/layers.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "framework/hub.h"
#include "framework/stored_money.h"

namespace ps {

void MoneySpawnerUI::Awake() {
  RegisterInstance();
  // Static, because MoveObjectToUi is static and has no instance to ask for the camera.
  targetCamera_ = renderingCamera;
  uiLayer_ = Layers::Define("UI");
}

void MoneySpawnerUI::Start() {
  if (auto* doc = gameObject().GetComponent<UiDocumentComponent>(); doc && doc->document()) {
    moneySpawnerRoot_ = doc->root().Q("MoneySpawner");
    moneyRoot_ = doc->root().Q("MoneyDisplay");
  }
  ShowLayer(false);
  // The game object raises SaveData before it writes the stores: what still flies belongs in that save.
  Hub::on(HubEvent::SaveData, HubListener(this, &MoneySpawnerUI::CreditInFlight));
}

void MoneySpawnerUI::SpawnMoney(int pieces, int64_t value) { StartRoutine(SpawnMoneyRoutine(pieces, value)); }

Routine MoneySpawnerUI::SpawnMoneyRoutine(int pieces, int64_t value) {
  // Payouts may overlap, so the layer is shown by the first and hidden by the last to finish.
  if (spawningHappening_ == 0) ShowLayer(true);
  ++spawningHappening_;
  if (spawningFeedback) spawningFeedback->Play();
  auto payout = std::make_shared<Payout>();
  payout->uncredited = pieces > 0 ? value : 0;
  // Listed before the first wait, so a save between two batches also credits the shares whose
  // pieces have not been spawned yet.
  payouts_.push_back(payout);
  for (int i = 0; i < pieces; ++i) {
    // With 40 pieces, 11 come at once and the waits fall before pieces 11, 21 and 31, counted from
    // 0.
    if (i >= kFirstBatch && (i - kFirstBatch) % kBatch == 0) co_await Seconds(kBatchSeconds);
    if (!payout->open) break;  // a save credited the rest; nothing is left to fly for
    // The last piece carries the remainder: 105 over 20 pieces gives 5 each and 10 for the last,
    // so the shares add up to the value.
    const int64_t share = value / pieces + (i == pieces - 1 ? value % pieces : 0);
    SpawnPiece(payout, share);
  }
  co_await Seconds(kLinger);
  std::erase(payouts_, payout);
  if (--spawningHappening_ == 0) ShowLayer(false);
}

void MoneySpawnerUI::SpawnPiece(const std::shared_ptr<Payout>& payout, int64_t share) {
  Random& random = world().random();
  Transform* parent = renderingRoot ? &renderingRoot->transform() : nullptr;
  GameObject& piece = world().Instantiate(moneyTemplate, parent);
  const Vec3 origin = spawnLocation ? spawnLocation->position() : Vec3{0};
  const Vec3 offset{random.Range(-kSpread, kSpread), random.Range(-kSpread, kSpread), random.Range(-kSpread, kSpread)};
  piece.transform().SetPositionAndRotation(
      origin + offset,
      EulerDegrees({random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f)}));
  piece.SetLayerRecursively(uiLayer_);
  Tweens& tweens = world().Get<Tweens>();
  Transform& t = piece.transform();
  const Vec3 burst = t.position() + kBurst * random.InsideUnitSphere();
  const float endScale = kEndScale * t.localScale().x;
  // Without a money display the pieces fly to the middle of the top edge.
  const Vec2 target = moneyRoot_ ? GetUiPosition(*moneyRoot_, world().Get<UiPanel>().panelSize()) : Vec2{0.5f, 1};
  Sequence& flight = tweens.NewSequence();
  flight.AppendInterval(kStartDelay)
      .Append(tweens.Move(t, burst, kBurstSeconds).SetEase(Ease::OutQuad))
      .AppendInterval(random.Range(kHoldMin, kHoldMax))
      .Append(MoveObjectToUi(t, target, endScale, random.Range(kFlyMin, kFlyMax)));
  Ref<GameObject> pieceRef(piece);
  Ref<MoneySpawnerUI> self(*this);
  flight.SetTarget(t).OnComplete([self, payout, share, pieceRef] {
    if (!self) return;
    if (pieceRef) self->world().Destroy(*pieceRef);
    self->Arrive(payout, share);
  });
}

void MoneySpawnerUI::Arrive(const std::shared_ptr<Payout>& payout, int64_t share) {
  if (receivedFeedback) receivedFeedback->Play();
  if (!payout->open) return;  // already credited by a save
  payout->uncredited -= share;
  Credit(share);
}

// Every piece tells its arrival to the money's listeners, also one whose share is 0.
void MoneySpawnerUI::Credit(int64_t amount) {
  // The event carries the new total and not the difference: 500 stored and a share of 25 send 525.
  Hub::emit(HubEvent::MoneyChange, HubPayload{SaturatingAdd(StoredMoney(), amount)});
}

// Sums what all open payouts still owe into one credit and closes them, so pieces landing later
// add nothing. Two payouts with 40 and 60 left send a single change of 100.
void MoneySpawnerUI::CreditInFlight() {
  int64_t owed = 0;
  for (const auto& payout : payouts_) {
    if (!payout->open) continue;
    owed = SaturatingAdd(owed, payout->uncredited);
    payout->uncredited = 0;
    payout->open = false;
  }
  if (owed != 0) Credit(owed);
}

void MoneySpawnerUI::ShowLayer(bool shown) {
  if (renderingRoot) renderingRoot->SetActive(shown);
  if (moneySpawnerRoot_) moneySpawnerRoot_->SetDisplayed(shown);
}

Vec2 MoneySpawnerUI::GetUiPosition(const UiElement& element, Vec2 panelSize) {
  const Rect r = element.worldBound();
  const Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  // Panel coordinates grow downward, so y is flipped: a centre at 960, 54 on a 1920 by 1080 panel
  // gives 0.5, 0.95.
  return {c.x / panelSize.x, (panelSize.y - c.y) / panelSize.y};
}

Tween& MoneySpawnerUI::MoveObjectToUi(Transform& model, Vec2 share, float endScale, float duration) {
  Tweens& tweens = model.gameObject().world().Get<Tweens>();
  Camera* camera = targetCamera_.Get();
  if (!camera) return tweens.Scale(model, endScale, duration).SetEase(Ease::InSine);
  const Vec2 size = camera->ViewportSize();
  const Vec3 world = camera->ScreenToWorldPoint({share.x * size.x, share.y * size.y, kCameraDepth});
  // The target is kept in the camera's space and the piece becomes the camera's child before it
  // moves, so the flight still ends at the display if the camera moves meanwhile.
  const Vec3 local = camera->transform().InverseTransformPoint(world);
  Ref<Transform> modelRef(model);
  Ref<Camera> cameraRef(*camera);
  Sequence& seq = tweens.NewSequence();
  seq.AppendCallback([modelRef, cameraRef] {
    if (modelRef && cameraRef) modelRef->SetParent(&cameraRef->transform(), true);
  });
  seq.Append(tweens.LocalMove(model, local, duration).SetEase(Ease::InSine));
  seq.Join(tweens.Scale(model, endScale, duration).SetEase(Ease::InSine));
  return seq;
}

}  // namespace ps
