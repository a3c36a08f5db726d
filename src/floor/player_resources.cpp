/*
 * Moves money between the floor, the wallet and the receivers the player stands on. The wallet,
 * currentMoneyValue, is changed by emitting a new MoneyChange total, which OnMoneyChange writes
 * back. Collected pieces are credited in LateUpdate of the same frame, while their experience
 * waits until Update has flown them to the player. A trigger starts a Payment routine, which takes
 * money from the wallet piece by piece and hands each piece to PayToTarget as a Delivery.
 * SettleInFlight finishes whatever is between two places before a save, a scene change or a
 * disable.
 */
#include "floor/player_resources.h"

#include <algorithm>
#include <cmath>

#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "floor/experience_manager.h"
#include "floor/money.h"
#include "floor/money_receiver.h"
#include "floor/object_pooler.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/util.h"

namespace ps {

namespace {
constexpr double kPickupFlightSeconds = 0.3;
constexpr float kPickupHeight = 1.2f;  // pieces fly to this point above the player
constexpr int32_t kMaxPickupFeedbacks = 20;
constexpr float kPickupFeedbackSeconds = 0.25f;
constexpr int64_t kExperiencePerMoney = 10;  // experience units per money unit, before the modifier
constexpr float kStillnessSeconds = 0.5f;
// A squared distance: the player counts as still when the two positions compared are less than
// 0.00001 apart.
constexpr float kStillDistanceSq = 1e-10f;
constexpr float kRefusedPollSeconds = 0.1f;
constexpr float kNotEnoughMoneyPause = 3;
constexpr float kControlsReturnSeconds = 0.1f;
constexpr float kSpendHeight = 1.1f;  // paid bills leave from here above the player

float OutSine(float t) { return std::sin(t * kPi / 2); }
float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
}  // namespace

// A null component gives null, as dynamic_cast does, so one test on the result covers both a
// receiver that is gone and a component that takes no money.
IMoneyReceiver* AsMoneyReceiver(Component* component) { return dynamic_cast<IMoneyReceiver*>(component); }

Component* FindMoneyReceiver(const GameObject& object) {
  for (const auto& c : object.components())
    if (c->IsAlive() && AsMoneyReceiver(c.get())) return c.get();
  return nullptr;
}

// Plans how long a price takes to pay, how often a piece leaves and how big it is. Dearer prices
// take longer overall but send pieces faster. For price 5000, modifier 10 and both factors 1, a is
// 5000 / 1000 = 5, capped at 1; the duration is 1.2, the interval 0.04 and the piece 0.04 * 5000 /
// 1.2, cut to 166.
PlayerResources::PaymentPlan PlayerResources::PlanPayment(int64_t price, double rewardModifier,
                                                          float costToDurationMultiplier, float speedUp) {
  constexpr float kShortest = 0.3f, kLongest = 1.2f;
  constexpr float kSlowInterval = 0.1f, kFastInterval = 0.04f;
  const float weighted = costToDurationMultiplier * static_cast<float>(price);
  float a = weighted / static_cast<float>(rewardModifier * 100);
  if (!(a >= 0)) a = a < 0 ? 0 : 1;  // a negative or undefined ratio reads as the cheapest or dearest price
  PaymentPlan plan;
  plan.duration = kShortest + (speedUp * kLongest - kShortest) * OutSine(std::min(a, 1.0f));
  plan.interval = kSlowInterval + (kFastInterval - kSlowInterval) * InSine(std::min(2 * a, 1.0f));
  plan.piece = SaturateToInt64(std::trunc(plan.interval * static_cast<float>(price) / plan.duration));
  // Small prices would be cut to a piece of 0, and the payment would not move. With the floor of
  // 10, a price of 7 goes in one piece, because Payment caps the piece at what is left to pay.
  if (price <= 4 && plan.piece <= 1) plan.piece = 2;
  if (price >= 5 && plan.piece <= 9) plan.piece = 10;
  return plan;
}

void PlayerResources::Awake() { RegisterInstance(); }

void PlayerResources::Start() {
  Hub::on(HubEvent::MoneyChange, {this, &PlayerResources::OnMoneyChange});
  Hub::on(HubEvent::InterruptPlayer, {this, &PlayerResources::Interrupt});
  Hub::on(HubEvent::DisableControls, {this, &PlayerResources::OnDisableControls});
  Hub::on(HubEvent::EnableControls, {this, &PlayerResources::OnEnableControls});
  // Money taken from the wallet but not yet delivered belongs to neither side, so it is settled
  // when a save is announced.
  Hub::on(HubEvent::SaveData, {this, &PlayerResources::SettleInFlight});
  if (FocusHandler* focus = FocusHandler::Instance()) focus->OnDefaultFocusEnd.Add(this, [this] { Interrupt(); });
}

double PlayerResources::Now() const { return world().time().time; }

void PlayerResources::OnMoneyChange(const HubPayload& payload) { currentMoneyValue = PayloadAs<int64_t>(payload); }

void PlayerResources::OnDisableControls() {
  if (Collider* c = collectCollider.Get()) c->SetEnabled(false);
  tilesDisabled = true;
  Interrupt();
}

void PlayerResources::OnEnableControls() {
  if (Collider* c = collectCollider.Get()) c->SetEnabled(true);
  Interrupt();
  // Tiles stay off a little longer than the collider, so a receiver entered in this tenth of a
  // second starts no payment.
  StartRoutine(Util::Schedule(kControlsReturnSeconds, [this] { tilesDisabled = false; }));
}

void PlayerResources::OnTriggerEnter(Collider& other) {
  if (tilesDisabled) return;
  if (Component* receiver = FindMoneyReceiver(other.gameObject())) StartPayment(*receiver);
}

void PlayerResources::OnTriggerExit(Collider& other) {
  if (FindMoneyReceiver(other.gameObject())) Interrupt();
}

void PlayerResources::OnNotifierTriggerEnter(Collider& other) {
  if (Money* piece = other.gameObject().GetComponent<Money>(); piece && piece->collectable) CollectMoney(*piece);
}

// ---------------------------------------------------------------- collecting

void PlayerResources::CollectMoney(Money& piece) {
  // Cleared first: OnNotifierTriggerEnter tests this flag, so a second trigger cannot collect the
  // same piece again.
  piece.SetCollectable(false);
  piece.StopRotation();
  // The three lists run in parallel, with index i meaning the same piece in each; entries must be
  // added and erased together.
  moneysBeingCollected.emplace_back(piece);
  moneysBeingCollectedStartTime.push_back(Now());
  moneysBeingCollectedStartPosition.push_back(piece.transform().position());
  // The money counts from this frame on, without waiting for the flight.
  collectedInFrame = SaturatingAdd(collectedInFrame, piece.value);
  PlayFeedbacks();
}

void PlayerResources::PlayFeedbacks() {
  if (pickUpSoundsPlaying > kMaxPickupFeedbacks) return;
  ++pickUpSoundsPlaying;
  if (FeedbackPlayer* f = moneyPickupFeedBack.Get()) f->Play();
  if (FeedbackPlayer* f = moneyPickupFeedBackSound.Get()) f->Play();
  // Each feedback holds its place for a quarter of a second, which limits how many overlap when a
  // large pile is picked up.
  StartRoutine(Util::Schedule(kPickupFeedbackSeconds, [this] { --pickUpSoundsPlaying; }));
}

// Pieces fly to the player in the order they were collected; one whose flight is over is counted in one frame
// and taken off the head of the list in a later one.
void PlayerResources::Update() {
  const Vec3 target = transform().position() + Vec3{0, kPickupHeight, 0};
  size_t i = 0;
  while (i < moneysBeingCollected.size()) {
    Money* piece = moneysBeingCollected[i].Get();
    const double t = (Now() - moneysBeingCollectedStartTime[i]) / kPickupFlightSeconds;
    if (piece) {
      // Clamped so that a piece whose time has run out stays at the target until it is removed.
      const auto blend = static_cast<float>(std::clamp(t, 0.0, 1.0));
      piece->transform().SetPosition(glm::mix(moneysBeingCollectedStartPosition[i], target, blend));
    }
    // removeCount carries finished flights over to the next frame. If the first two pieces finish
    // in frame N, it rises to 2 there, and both leave the head in frame N + 1.
    if (i == 0 && (removeCount > 0 || !piece)) {
      if (piece) {
        --removeCount;
        // The flag is off for a piece SettleInFlight has already counted.
        if (piece->receiveExperience) {
          AddToTotalCounter(piece->value);
          ReceiveExperience(piece->value);
        }
        piece->Destroy();
      }
      moneysBeingCollected.erase(moneysBeingCollected.begin());
      moneysBeingCollectedStartTime.erase(moneysBeingCollectedStartTime.begin());
      moneysBeingCollectedStartPosition.erase(moneysBeingCollectedStartPosition.begin());
      // The index stays at 0, where the next piece now stands, so that one is moved and tested in
      // this same frame.
      continue;
    }
    if (t > 1) ++removeCount;
    ++i;
  }
}

void PlayerResources::LateUpdate() { CreditCollected(); }

void PlayerResources::CreditCollected() {
  if (collectedInFrame == 0) return;
  // All pieces of one frame go out as a single rise, which matters to listeners that count rises.
  const int64_t total = SaturatingAdd(currentMoneyValue, collectedInFrame);
  // Cleared before the event, so a listener that brings about a settlement cannot credit the same
  // money twice.
  collectedInFrame = 0;
  Hub::emit(HubEvent::MoneyChange, total);
}

void PlayerResources::AddToTotalCounter(int64_t amount) {
  DataHandler* data = DataHandler::Instance();
  // Without an existing counter of the Long format nothing is counted.
  if (!data || !data->Has(DataType::TotalMoneyCollectedWithExp, DataFormatType::Long)) return;
  data->SetData(DataType::TotalMoneyCollectedWithExp,
                SaturatingAdd(data->GetLong(DataType::TotalMoneyCollectedWithExp), amount));
}

void PlayerResources::ReceiveExperience(int64_t moneyValue) {
  // Experience is divided by the whole part of the reward modifier, and the remainder waits in
  // overflow. With d = 4, a piece worth 3 gives 30 / 4 = 7 and leaves 2; the next gives 32 / 4 = 8
  // and leaves 0. Below 1 there is no division, and the whole amount is kept for later.
  const auto d = static_cast<int64_t>(std::trunc(GameHandler::GetRewardModifier()));
  const int64_t total = SaturatingAdd(overflow, SaturatingMul(moneyValue, kExperiencePerMoney));
  int64_t experience = 0;
  if (d >= 1) {
    experience = total / d;
    overflow = total - experience * d;
  } else {
    overflow = total;
  }
  if (ExperienceManager* manager = ExperienceManager::Instance())
    manager->AddExperience(SaturateToInt32(static_cast<double>(experience)));
}

void PlayerResources::EmitExperience() {
  constexpr float kAhead = 0.2f, kAbove = 2.5f, kRise = 1.5f, kRiseSeconds = 0.5f;
  if (!experienceTemplate.valid()) return;
  const Vec3 at = transform().position() + transform().forward() * kAhead + Vec3{0, kAbove, 0};
  GameObject& marker = world().Instantiate(experienceTemplate, at, Quat{1, 0, 0, 0});
  // The marker can be destroyed before its tween ends, so the callback holds a Ref and tests it.
  Ref<GameObject> handle(marker);
  world()
      .Get<Tweens>()
      .Move(marker.transform(), at + Vec3{0, kRise, 0}, kRiseSeconds)
      .SetEase(Ease::OutSine)
      .OnComplete([handle] {
        if (GameObject* g = handle.Get()) g->world().Destroy(*g);
      });
}

// ---------------------------------------------------------------- paying

void PlayerResources::StartPayment(Component& receiver) {
  // Drops handles that no longer hold a routine, so the list does not grow with each receiver
  // entered.
  std::erase_if(payments_, [](const RoutineHandle& h) { return !h; });
  payments_.push_back(StartRoutine(Payment(Ref<Component>(receiver))));
}

// Stops the payments for whichever receiver they run. PayToTarget routines are not in this list,
// so money that has already left the wallet goes on arriving.
void PlayerResources::Interrupt() {
  for (const RoutineHandle& h : payments_)
    if (h) StopRoutine(h);
  payments_.clear();
}

bool PlayerResources::IsPaying() const {
  return std::any_of(payments_.begin(), payments_.end(), [](const RoutineHandle& h) { return h && h->IsRunning(); });
}

bool PlayerResources::StandsStill() const {
  const Vec3 d = transform().position() - lastPosition;
  return glm::dot(d, d) < kStillDistanceSq;
}

// Returns at once if the player has not moved since lastPosition. Otherwise it compares frame with
// frame until the player stops, waits half a second and checks that the position is still the
// same; if not, it starts over.
Routine PlayerResources::WaitForStillness() {
  if (StandsStill()) co_return;
  while (true) {
    do {
      lastPosition = transform().position();
      co_await NextFrame();
    } while (!StandsStill());
    co_await Seconds(kStillnessSeconds);
    if (StandsStill()) co_return;
  }
}

// Sums what has left the wallet for this receiver but has not reached it, so that Payment can take
// it off the price.
int64_t PlayerResources::InFlightTo(const Component& receiver) const {
  int64_t sum = 0;
  for (const auto& d : deliveries_)
    if (d->receiver.Is(&receiver)) sum = SaturatingAdd(sum, d->left);
  return sum;
}

Routine PlayerResources::Payment(Ref<Component> receiver) {
  // The position is noted two frames before the stillness test, so a player merely walking across
  // shows some movement and has to stop first.
  lastPosition = transform().position();
  co_await NextFrame();
  co_await NextFrame();
  while (true) {
    while (lastUnlockTime + cooldownAfterUnlocking > Now()) co_await NextFrame();
    co_await WaitForStillness();
    // Frames have passed in the waits above, and the receiver may have gone in them.
    if (!AsMoneyReceiver(receiver.Get())) co_return;
    // What is already on its way is not paid twice: a receiver that is full takes nothing more.
    const int64_t price = SaturatingAdd(AsMoneyReceiver(receiver.Get())->GetCurrentPrice(), -InFlightTo(*receiver));
    const PaymentPlan plan =
        PlanPayment(price, GameHandler::GetRewardModifier(), unlockingCostToDurationMultiplier, unlockingSpeedUp);
    int64_t paid = 0;
    while (true) {
      if (!AsMoneyReceiver(receiver.Get())) co_return;  // the receiver is gone
      // Looked up on each round, because a reference kept across the waits below could outlive the
      // receiver.
      IMoneyReceiver& target = *AsMoneyReceiver(receiver.Get());
      if (target.GetCurrentPrice() <= 0) {
        // Starts the cooldown. The outer loop then plans afresh for the receiver's next price, so
        // a payment goes on until it is interrupted or the receiver is gone.
        lastUnlockTime = Now();
        break;
      }
      if (!target.CanPay()) {
        co_await Seconds(kRefusedPollSeconds);
        continue;
      }
      // Once the whole price has been sent this is 0, and the loop just waits for the deliveries
      // to bring the receiver's own price down to 0.
      const int64_t amount = std::min({price - paid, plan.piece, currentMoneyValue});
      if (amount >= 1) {
        SpendMoneyPiece(target.GetPaymentTarget().position());
        paid += amount;
        constexpr int64_t kPortions = 10;
        // Splits the piece into portions: 25 becomes ten portions of 2 with 5 left for a last one,
        // while 7 becomes seven portions of 1.
        auto delivery = std::make_shared<Delivery>(
            Delivery{receiver, amount, amount >= kPortions ? amount / kPortions : 1, std::min(amount, kPortions)});
        std::erase_if(deliveries_, [](const auto& d) { return d->left <= 0; });
        // Listed before the event lowers the wallet, so a settlement set off by that event finds
        // this money.
        deliveries_.push_back(delivery);
        Hub::emit(HubEvent::MoneyChange, currentMoneyValue - amount);
        StartRoutine(PayToTarget(delivery));
      } else if (currentMoneyValue <= 0 && price - paid > 0) {
        // Told just when the wallet is empty and part of the price is still unsent; the pause
        // keeps the message from repeating at the payment's pace.
        Hub::emit(HubEvent::BuyNotEnoughMoney);
        co_await Seconds(kNotEnoughMoneyPause);
      }
      co_await Seconds(plan.interval);
    }
  }
}

// The receiver counts the money down over up to eleven frames (ten portions, then the rest), while it has already
// left the wallet.
Routine PlayerResources::PayToTarget(std::shared_ptr<Delivery> delivery) {
  // The shared pointer keeps the delivery alive after it leaves deliveries_. If SettleInFlight has
  // emptied it meanwhile, the loop ends here.
  while (delivery->left > 0) {
    Deliver(*delivery);
    if (delivery->left > 0) co_await NextFrame();
  }
}

// One portion reaches the receiver; what it can no longer take goes back to the wallet.
void PlayerResources::Deliver(Delivery& delivery) {
  // When the counted portions are used up, the whole rest goes at once, so the division's
  // remainder is not lost.
  const int64_t amount = delivery.portionsLeft-- > 0 ? std::min(delivery.portion, delivery.left) : delivery.left;
  // Lowered before Pay and the event, so a settlement they set off does not deliver this portion
  // again.
  delivery.left -= amount;
  int64_t taken = 0;
  if (IMoneyReceiver* r = AsMoneyReceiver(delivery.receiver.Get())) {
    // If the receiver needs 3 and the portion is 5, it gets 3 and 2 return to the wallet. If it is
    // gone, taken stays 0 and the full portion returns.
    taken = std::clamp(r->GetCurrentPrice(), int64_t{0}, amount);
    if (taken > 0) r->Pay(taken);
  }
  if (taken < amount) Hub::emit(HubEvent::MoneyChange, SaturatingAdd(currentMoneyValue, amount - taken));
}

void PlayerResources::SettleInFlight() {
  CreditCollected();
  for (const auto& d : deliveries_)
    while (d->left > 0) Deliver(*d);
  deliveries_.clear();
  // Pieces still flying already had their money credited, so just the experience is due. Clearing
  // the flag keeps Update from granting it again on arrival, while the flight itself goes on.
  for (const Ref<Money>& r : moneysBeingCollected) {
    Money* piece = r.Get();
    if (!piece || !piece->receiveExperience) continue;
    AddToTotalCounter(piece->value);
    ReceiveExperience(piece->value);
    piece->receiveExperience = false;
  }
}

// The scene goes: what is in the air arrives before the game object's last save, which closes after this.
void PlayerResources::OnSceneClosing() { SettleInFlight(); }

void PlayerResources::OnDisable() {
  // Routines end with the object; what they carried must still arrive.
  SettleInFlight();
  payments_.clear();
}

// Shows a bill flying to the receiver; the amounts move through Delivery alone. If the pooler
// gives no bill, the payment goes on without one.
void PlayerResources::SpendMoneyPiece(const Vec3& target) {
  constexpr float kTargetSpread = 0.3f, kControlSpread = 0.6f;
  constexpr float kFlightMin = 0.6f, kFlightMax = 0.8f, kHeightMin = 0.9f, kHeightMax = 2.1f;
  if (FeedbackPlayer* f = paymentFeedBack.Get()) f->Play();
  GameObject* copy = pooler ? pooler->GetPooledObject() : nullptr;
  Money* bill = copy ? copy->GetComponent<Money>() : nullptr;
  if (!bill) return;
  Random& random = world().random();
  const Vec3 end = target + random.InsideUnitSphere() * kTargetSpread;
  const float seconds = random.Range(kFlightMin, kFlightMax) * unlockingSpeedUp;
  const float h = random.Range(kHeightMin, kHeightMax);
  const Vec3 start = transform().position() + Vec3{0, kSpendHeight, 0};
  // Both control points lie near the start, raised by h and 2h, so the bill climbs above the
  // player before it curves over to the target.
  const Vec3 c1 = start + random.InsideUnitSphere() * kControlSpread + Vec3{0, h, 0};
  const Vec3 c2 = start + random.InsideUnitSphere() * kControlSpread + Vec3{0, 2 * h, 0};
  copy->SetActive(true);
  bill->SetPositionAndRotation(start, EulerDegrees(random.InsideUnitSphere() * 360.0f));
  bill->SetTrail(false);
  bill->StopRotation();
  // Keeps OnNotifierTriggerEnter from collecting the paid bill as it leaves the player.
  bill->SetCollectable(false);
  Ref<Money> flying(bill);
  world()
      .Get<Tweens>()
      .Float(0, 1, seconds,
             [flying, start, c1, c2, end](float t) {
               if (Money* m = flying.Get()) m->transform().SetPosition(Util::CubicBezier(start, c1, c2, end, t));
             })
      .SetEase(Ease::Linear)
      .SetTarget(bill->transform())
      .OnComplete([flying] {
        if (Money* m = flying.Get()) m->Destroy();
      });
}

}  // namespace ps
