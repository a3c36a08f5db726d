/*
 * Collects tips up to a cap that rises with the player's level, shows the sum as text, money
 * models and jar size, and hands it to the player. A tip flies in through ThrowMoney and is booked
 * by AddValue. Collecting runs through Collect, Explode and Burst, which empties the jar into
 * pendingShower_ and starts both the money shower and Regrow. PayPendingShower then adds the
 * waiting sum to the stored money. The exploding flag spans Explode to Regrow and holds back the
 * pad and the size animation.
 */
#include "floor/tip_jar.h"

#include <charconv>
#include <cmath>

#include "ads/ads_handler.h"
#include "engine/core/guard.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/world_text.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/piece_exploder.h"
#include "floor/player_resources.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "framework/util.h"
#include "ui/money_text.h"

namespace ps {

namespace {
constexpr float kPadDelaySeconds = 1.5f;  // the jar can be walked into this long before its pad takes over
constexpr float kFlightSeconds = 0.5f;
constexpr float kArcHeight = 3;
constexpr float kCustomerDistance = 1.5f;
constexpr float kCustomerSpread = 0.5f;
constexpr float kGrowSeconds = 0.3f;
constexpr float kSqueeze = 0.7f, kSqueezeSeconds = 0.3f, kReleaseSeconds = 0.1f;
constexpr float kBurstImpulse = 4;
constexpr float kDoubleDelaySeconds = 0.7f;
constexpr double kDoubleFramesPerSecondShare = 1.4;  // the doubling lasts 1/1.4 of a second
}  // namespace

// The whole text must be one number: "120" gives 120, while "120x", an empty text or a value
// beyond 64 bits gives nothing, and Start then uses initialMoneyInJar.
std::optional<int64_t> TipJar::ParseContent(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

void TipJar::Awake() {
  if (!fastCollectCollider) fastCollectCollider = gameObject().GetComponent<Collider>();
}

// At first the jar is collected by walking into its collider. After the delay the collider goes
// off and the pad comes on, unless rewarded offers are disabled: then the collider stays on for
// good and this timer leaves the pad off.
void TipJar::OnEnable() {
  if (Collider* c = fastCollectCollider.Get()) c->SetEnabled(true);
  SetCollectPad(false);
  StartRoutine(Util::Schedule(kPadDelaySeconds, [this] {
    if (NoRewardedOffer()) return;
    if (Collider* c = fastCollectCollider.Get()) c->SetEnabled(false);
    SetCollectPad(true);
  }));
}

void TipJar::Start() {
  // The prices are resolved before the first refresh because GetMaxValue and the offer check read
  // their resolvedValue.
  maxMoneyInJar = maxMoneyInJar.Init();
  maxMoneyInJarPerLevel = maxMoneyInJarPerLevel.Init();
  minValueForRV = minValueForRV.Init();
  const GameSaver* saver = GameSaver::Instance();
  const std::string* text = saver ? saver->GetData(saveDataID) : nullptr;
  moneyInJar = (text ? ParseContent(*text) : std::nullopt).value_or(initialMoneyInJar);
  if (GameObject* sign = maxedSign.Get()) sign->SetActive(false);
  RefreshDynamic();
  if (pieceExploderTemplate.valid()) {
    const Transform& at = jarModel ? *jarModel : transform();
    GameObject& copy = world().Instantiate(pieceExploderTemplate, at.position(), at.rotation(), at.parent());
    currenJarPieces = copy.GetComponent<PieceExploder>();
  }
  // During a shower the jar is already saved as empty and the wallet is not yet paid, so a save at
  // that moment would miss the money unless it is paid here.
  Hub::on(HubEvent::SaveData, HubListener(this, 1, [this](const HubPayload&) { PayPendingShower(); }));
  RefreshRvVisibility();
  SetCollectPad(false);
}

// The scene goes: a shower still falling is paid before the game object's last save, which closes after this.
void TipJar::OnSceneClosing() { PayPendingShower(); }

// Pays at once instead of relying on the shower routine to reach its end; the sum is cleared on
// payment, so a later call adds nothing.
void TipJar::OnDisable() { PayPendingShower(); }

bool TipJar::NoRewardedOffer() const {
  // Without a data handler or build settings the offer counts as available.
  const DataHandler* data = DataHandler::Instance();
  return data && data->buildSettings && data->buildSettings->noTipJarRV;
}

int TipJar::PlayerLevel() const {
  const ExperienceManager* manager = ExperienceManager::Instance();
  return manager ? manager->GetLevel() : 0;
}

Vec3 TipJar::JarPosition() const { return jarModel ? jarModel->position() : transform().position(); }

void TipJar::SetCollectPad(bool on) {
  EnterZone* pad = collectEnterZone.Get();
  if (!pad) return;
  if (on)
    pad->Enable();
  else
    pad->Disable();
}

void TipJar::Save() const {
  if (GameSaver* saver = GameSaver::Instance()) saver->SetData(saveDataID, std::to_string(moneyInJar));
}

// A base of 100 with 20 per level gives 160 at level 3. Saturating arithmetic keeps huge prices at
// the largest value instead of wrapping to a negative cap.
int64_t TipJar::GetMaxValue() const {
  return SaturatingAdd(maxMoneyInJar.resolvedValue, SaturatingMul(maxMoneyInJarPerLevel.resolvedValue, PlayerLevel()));
}

// The offset runs along the world's z axis, whatever the jar's rotation, and the random part keeps
// callers from getting the same spot each time.
Vec3 TipJar::GetCustomerPosition() {
  return transform().position() + Vec3{0, 0, kCustomerDistance} +
         Util::V3(world().random().InsideUnitCircle() * kCustomerSpread);
}

// ---------------------------------------------------------------- filling

void TipJar::AddValue(int64_t amount, bool overLoad) {
  const int64_t max = GetMaxValue();
  // Only the part that fits is added: with a cap of 100 and 90 in the jar, a tip of 30 becomes 10.
  // A jar already above its cap, as doubling can leave it, gets 0 and is not cut down. The
  // INT64_MIN case is split off because its negation overflows.
  if (!overLoad && SaturatingAdd(moneyInJar, amount) > max)
    amount = moneyInJar >= max ? 0 : SaturatingAdd(max, moneyInJar == INT64_MIN ? INT64_MAX : -moneyInJar);
  moneyInJar = SaturatingAdd(moneyInJar, amount);
  RefreshDynamic();
  // The pad stays off while the collider does the collecting and during an explosion; Regrow
  // switches it on afterwards if money has come in.
  if (!exploding && !(fastCollectCollider && fastCollectCollider->enabled())) SetCollectPad(true);
  Save();
}

void TipJar::ThrowMoney(const Vec3& fromPosition, int64_t amount) {
  GameObject* copy = pooler ? pooler->GetPooledObject() : nullptr;
  Money* piece = copy ? copy->GetComponent<Money>() : nullptr;
  if (!piece) {
    AddValue(amount, false);  // no piece to show it with: the tip still arrives
    return;
  }
  copy->SetActive(true);
  piece->SetTrail(false);
  // The piece only displays the tip. Its amount reaches the jar through AddValue on landing, so it
  // must not be collectable on the way.
  piece->SetCollectable(false);
  piece->SetPositionAndRotation(fromPosition, EulerDegrees(world().random().InsideUnitSphere() * 360.0f));
  Ref<Money> flying(piece);
  Ref<TipJar> self(this);
  world()
      .Get<Tweens>()
      .Float(0, 1, kFlightSeconds,
             [flying, self, fromPosition](float v) {
               // Jar and piece are looked up again at each step, since either may be gone before
               // the flight ends. Reading the jar's position here also lets the arc follow a jar
               // that moves.
               Money* m = flying.Get();
               TipJar* jar = self.Get();
               if (m && jar)
                 m->transform().SetPosition(
                     Util::GetBezierPosition(fromPosition, jar->JarPosition(), Vec3{0, kArcHeight, 0}, v));
             })
      .SetEase(Ease::InSine)
      .SetTarget(piece->transform())
      .OnComplete([flying, self, amount] {
        if (TipJar* jar = self.Get()) jar->AddValue(amount, false);
        if (Money* m = flying.Get()) m->Destroy();
      });
}

// ---------------------------------------------------------------- display

void TipJar::RefreshDynamic() {
  RefreshText();
  RefreshMoneyModels();
  RefreshModelSize();
  RefreshRvVisibility();
}

void TipJar::RefreshText() {
  if (WorldText* text = amountText.Get()) text->text = MoneyToString(moneyInJar) + " / " + MoneyToString(GetMaxValue());
}

void TipJar::RefreshMoneyModels() {
  const int64_t max = GetMaxValue();
  if (Transform* root = moneyModelsRoot.Get(); root && root->childCount() > 0) {
    const int n = root->childCount();
    // With a cap of 100 and five models, each stands for 20, so 45 in the jar gives 45 / 20 + 1 =
    // 3 and the first three are on. A cap smaller than the number of models makes the share 0,
    // which must not be divided by; then only the first model can show.
    const int64_t share = max / n;
    const int64_t shown = share == 0 ? 1 : moneyInJar / share + 1;
    root->GetChild(0)->gameObject().SetActive(moneyInJar > 0);
    for (int i = 1; i < n; ++i) root->GetChild(i)->gameObject().SetActive(i < shown);
  }
  if (GameObject* sign = maxedSign.Get()) sign->SetActive(moneyInJar >= max);
}

void TipJar::RefreshModelSize() {
  Transform* root = jarModelsRoot.Get();
  // While exploding, the squeeze tween owns this root's scale and Regrow sets it afterwards.
  if (exploding || !root) return;
  const int64_t max = GetMaxValue();
  // The size follows a quarter sine wave over twice the cap: empty gives 1, half full about 1.38,
  // full about 1.71, and a jar doubled from full gives 2.
  const double ratio = max > 0 ? static_cast<double>(moneyInJar) / (2.0 * static_cast<double>(max)) : 0.0;
  const auto size = static_cast<float>(1 + std::sin(ratio * kPi / 2));
  Tweens& tweens = world().Get<Tweens>();
  // Tips can land faster than the growth ends, so the earlier tween is dropped before the next one
  // starts.
  tweens.Kill(*root);
  tweens.Scale(*root, size, kGrowSeconds).SetEase(Ease::OutBack);
}

void TipJar::RefreshRvVisibility() {
  GameObject* zone = rvZone.Get();
  if (!zone) return;
  // All four conditions must hold. With a minimum of 30 and a cap of 100 the zone shows from 30 to
  // 100, and a jar doubled from 80 to 160 hides it.
  const bool show = !NoRewardedOffer() && PlayerLevel() >= showRVFromLevel &&
                    moneyInJar >= minValueForRV.resolvedValue && moneyInJar <= GetMaxValue();
  zone->SetActive(show);
}

// ---------------------------------------------------------------- collecting

void TipJar::OnEnter() { Collect(); }

void TipJar::OnTriggerEnter(Collider& other) {
  // Touching the jar counts only while its collider is enabled; once that is off, collecting goes
  // through OnEnter.
  if (other.gameObject().CompareTag("Player") && fastCollectCollider && fastCollectCollider->enabled()) Collect();
}

void TipJar::Collect() {
  PlayerResources* wallet = PlayerResources::Instance();
  // An empty jar, a missing wallet or a second try within the cooldown does nothing; exactly at
  // collectCooldown seconds the try is still refused.
  if (moneyInJar <= 0 || collectCooldown >= world().time().time - lastCollected || !wallet) return;
  if (tutorialEventCallback) Guarded("TipJar: tutorial listener", tutorialEventCallback);
  const DataHandler* data = DataHandler::Instance();
  const bool oldFeedback = data && data->buildSettings && data->buildSettings->useOldTipjarFeedback;
  if (FeedbackPlayer* f = (oldFeedback ? moneyPickupFeedBackV1 : moneyPickupFeedBackV2).Get()) f->Play();
  Explode(wallet->transform());
  lastCollected = world().time().time;
}

void TipJar::Explode(Transform& target) {
  // Set before the squeeze, so that a tip landing meanwhile cannot start a growth tween on the
  // same root.
  exploding = true;
  Transform& root = jarModelsRoot ? *jarModelsRoot : transform();
  Tweens& tweens = world().Get<Tweens>();
  tweens.Kill(root);
  // Read after the kill, so the release returns to the size the jar really had, even if its growth
  // was cut short.
  const Vec3 scale = root.localScale();
  // The parts are made before the sequence that holds them.
  Tween& press = tweens.Scale(root, scale * kSqueeze, kSqueezeSeconds).SetEase(Ease::InOutSine);
  Tween& release = tweens.Scale(root, scale, kReleaseSeconds).SetEase(Ease::InCubic);
  Sequence& squeeze = tweens.NewSequence();
  squeeze.Append(press).Append(release);
  Ref<TipJar> self(this);
  Ref<Transform> to(target);
  squeeze.SetLink(gameObject()).OnComplete([self, to] {
    if (TipJar* jar = self.Get()) jar->Burst(to);
  });
}

void TipJar::Burst(Ref<Transform> target) {
  if (Transform* jar = jarModel.Get()) jar->gameObject().SetActive(false);
  if (Transform* models = moneyModelsRoot.Get()) models->gameObject().SetActive(false);
  if (PieceExploder* pieces = currenJarPieces.Get())
    pieces->Explode(PieceExploderExplosionType::FromRoot, kBurstImpulse);
  // Read only now, about 0.4 seconds after Explode, so tips that landed during the squeeze are
  // paid out as well.
  const int64_t value = moneyInJar;
  // From here until the shower pays, the money belongs to neither the jar nor the wallet.
  pendingShower_ = SaturatingAdd(pendingShower_, value);
  StartRoutine(GiveMoneyToPlayer(std::move(target), value));
  moneyInJar = 0;
  // The size does not change here, because exploding is still set; only the texts, models, sign
  // and offer are refreshed.
  RefreshDynamic();
  SetCollectPad(false);
  Save();
  StartRoutine(Regrow());
}

Routine TipJar::Regrow() {
  co_await Seconds(collectCooldown);
  // Cleared before the refresh below, since RefreshModelSize does nothing while it is set.
  exploding = false;
  if (Transform* jar = jarModel.Get()) jar->gameObject().SetActive(true);
  if (Transform* models = moneyModelsRoot.Get()) models->gameObject().SetActive(true);
  // The burst pieces are used up, so they are replaced by a fresh copy at the jar's present place.
  if (PieceExploder* old = currenJarPieces.Get()) world().Destroy(old->gameObject());
  currenJarPieces = nullptr;
  if (pieceExploderTemplate.valid()) {
    const Transform& at = jarModel ? *jarModel : transform();
    currenJarPieces = world()
                          .Instantiate(pieceExploderTemplate, at.position(), at.rotation(), at.parent())
                          .GetComponent<PieceExploder>();
  }
  // Starting from zero makes the refresh grow the jar back out of nothing.
  if (Transform* root = jarModelsRoot.Get()) root->SetLocalScale(Vec3{0});
  RefreshDynamic();
  // Tips that landed during the wait could not switch the pad on, as AddValue skips it while
  // exploding.
  if (moneyInJar > 0 && !(fastCollectCollider && fastCollectCollider->enabled())) SetCollectPad(true);
}

// The value passed in sets only how rich the shower looks; the payment comes from pendingShower_.
Routine TipJar::GiveMoneyToPlayer(Ref<Transform> target, int64_t value) {
  constexpr float kSpawnAbove = 0.8f, kBurstAbove = 0.3f, kEndSpread = 0.1f;
  constexpr float kOutSeconds = 0.2f, kHoldSeconds = 0.3f, kInSeconds = 0.4f;
  const int64_t max = GetMaxValue();
  // Full strength is reached at 80% of the cap: with a cap of 100, a value of 40 gives 0.5 and
  // anything from 80 up gives 1. A cap of 0 counts as full strength, which avoids the division.
  const double strength =
      std::clamp(max > 0 ? static_cast<double>(value) / (static_cast<double>(max) * 0.8) : 1.0, 0.0, 1.0);
  const double pieces = kMaxShowerPieces * strength;
  const Vec3 spawn = JarPosition() + Vec3{0, kSpawnAbove, 0};
  Random& random = world().random();
  Tweens& tweens = world().Get<Tweens>();
  const auto s = static_cast<float>(strength);
  // The count is compared as a fraction, so 7.5 gives eight pieces and a positive value asks for
  // at least one.
  for (int i = 0; i < pieces; ++i) {
    GameObject* copy = pooler ? pooler->GetPooledObject() : nullptr;
    Money* piece = copy ? copy->GetComponent<Money>() : nullptr;
    // Leaves the loop, not the routine: with no piece to be had, the money must still be paid
    // below.
    if (!piece) break;
    copy->SetActive(true);
    piece->SetTrail(false);
    piece->SetCollectable(false);
    piece->SetPositionAndRotation(spawn, EulerDegrees(random.InsideUnitSphere() * 360.0f));
    const Vec3 r = random.InsideUnitSphere();
    // Strength also scales the spread, up to 2 units along x and z and 1 unit in height, so a
    // small payout stays close together.
    const Vec3 burst = spawn + Vec3{0, kBurstAbove, 0} + Vec3{2 * s * r.x, s * r.y, 2 * s * r.z};
    const Vec3 endOffset = random.InsideUnitSphere() * kEndSpread;
    Ref<Money> flying(piece);
    Tween& out = tweens.Move(piece->transform(), burst, kOutSeconds).SetEase(Ease::OutCubic);
    Tween& in =
        tweens
            .Float(0, 1, kInSeconds,
                   [flying, target, burst, endOffset](float v) {
                     Money* m = flying.Get();
                     // The target's position is read at each step, so the pieces chase a walking
                     // player.
                     const Transform* t = target.Get();
                     if (m && t)
                       m->transform().SetPosition(glm::mix(burst, t->position() + Vec3{0, 1, 0} + endOffset, v));
                   })
            .SetEase(Ease::InSine);
    Sequence& flight = tweens.NewSequence();
    flight.Append(out).AppendInterval(kHoldSeconds).Append(in);
    flight.SetTarget(piece->transform()).OnComplete([flying] {
      if (Money* m = flying.Get()) m->Destroy();
    });
  }
  co_await Seconds(kShowerDelaySeconds);
  // Pays everything still waiting, or nothing if a save, a disable or the scene's closing has paid
  // it already.
  PayPendingShower();
}

void TipJar::PayPendingShower() {
  if (pendingShower_ <= 0) return;
  const DataHandler* data = DataHandler::Instance();
  const PlayerResources* wallet = PlayerResources::Instance();
  int64_t stored = 0;
  // The stored record goes before the wallet's own figure, which serves only when there is no
  // record.
  if (data && data->Has(DataType::Money, DataFormatType::Long))
    stored = data->GetLong(DataType::Money);
  else if (wallet)
    stored = wallet->currentMoneyValue;
  const int64_t value = pendingShower_;
  // Cleared before the event goes out, so a listener that leads back here cannot pay the same sum
  // twice.
  pendingShower_ = 0;
  // The event carries the new total, not the gain: 500 stored and 80 waiting sends 580.
  Hub::emit(HubEvent::MoneyChange, SaturatingAdd(stored, value));
}

// ---------------------------------------------------------------- doubling

void TipJar::OnRVEnter() {
  Ref<TipJar> self(this);
  auto grant = [self](bool rewarded) {
    // The answer may come after the jar is gone, hence the reference; without a reward nothing
    // changes.
    if (TipJar* jar = self.Get(); jar && rewarded) jar->StartRoutine(jar->DoubleValue());
  };
  AdsHandler::UseRewardedOrGrant("TipJar", grant);
}

Routine TipJar::DoubleValue() {
  co_await Seconds(kDoubleDelaySeconds);
  // Read once after the delay, so tips that land during the doubling are not doubled too.
  int64_t total = moneyInJar;
  const int frames = std::max(static_cast<int>(world().targetFrameRate() / kDoubleFramesPerSecondShare), 1);
  // At a target of 60 frames per second there are 42 steps, and 1000 in the jar gives portions of
  // 23. Rounding down leaves a rest, so 43 full portions and a last one of 11 are added. The
  // minimum of 1 lets sums below the step count still advance.
  const int64_t portion = std::max<int64_t>(total / frames, 1);
  while (total >= 1) {
    // Passes the cap on purpose: 80 in a jar that holds 100 must become 160. The smaller of the
    // two values keeps the last step from adding too much.
    AddValue(std::min(total, portion), true);
    total -= portion;
    if (total >= 1) co_await NextFrame();
  }
}

}  // namespace ps
