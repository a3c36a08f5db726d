/*
 * Lets an amount of money fall into the scene through two routines: CountDown shows the
 * full-screen timer and RainMoney launches the pieces. Neither starts the other, so the caller
 * sets their order. Start looks up the HUD elements and listens for table seats, which fill the
 * tables list. RainMoney gets its number of pieces from PieceCount and Eased, then takes pieces
 * from the pool and drops them on spots from GetTargetPosition, which searches around a base
 * chosen by BaseAround.
 */
#include "progression/money_rain.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "floor/bot_location.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

constexpr float kTableOffset = 0.7f;  // landing area starts this far off the table's corner
constexpr float kTableSpread = 0.4f;
constexpr float kMinDistance = 0.7f, kMaxDistance = 2.6f;
constexpr float kLandingHeight = 0.3f;
constexpr float kPlayerSpread = 3;   // metres around the player when there are no tables
constexpr float kOnFloor = 0.05f;    // metres across from the walkable floor that still count as on it
constexpr float kFloorReach = 0.5f;  // metres, mostly down, from a spot to the floor below it
constexpr float kFloorSearch = 4;    // metres searched for walkable floor when no try found any
constexpr float kHalf = 0.5f;
constexpr float kSmallScale = 0.01f;

}  // namespace

void MoneyRain::Awake() { RegisterInstance(); }

void MoneyRain::Start() {
  referenceMaxValue = referenceMaxValue.Init();
  UiElement* root = Ui::Instance() ? Ui::Instance()->rootElement() : nullptr;
  UiElement* screen = root ? root->Q("MoneyRainScreen") : nullptr;
  if (!screen) {
    LogError("MoneyRain: the HUD has no \"MoneyRainScreen\"");
  } else {
    moneyRainScreen = *screen;
    // Logs a missing element and returns an empty Ref; the countdown then runs without that part.
    auto find = [screen](const char* name) {
      UiElement* e = screen->Q(name);
      if (!e) LogError("MoneyRain: the screen has no \"{}\"", name);
      return e ? Ref<UiElement>(*e) : Ref<UiElement>();
    };
    countDownRoot = find("CountDownRoot");
    radialProgress = find("RadialProgress");
    disc1 = find("Disc1");
    disc2 = find("Disc2");
    startLabel = find("StartLabel");
    endLabel = find("EndLabel");
    if (auto* label = dynamic_cast<Label*>(screen->Q("DurationLabel"))) durationLabel = *label;
    screen->SetDisplayed(false);
  }
  Hub::on(HubEvent::RegisterBotLocation, HubListener(this, &MoneyRain::OnRegisterBotLocation));
}

void MoneyRain::OnRegisterBotLocation(const HubPayload& payload) {
  const BotLocation* seat = PayloadObject<BotLocation>(payload);
  if (!seat || seat->type != BotLocationType::Table) return;
  const Ref<Transform> table(seat->transform());
  // A location that registers twice counts once, because the size of this list scales the number
  // of pieces.
  if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
}

// Rounds up and takes one off, never below zero: 5 shows 4, 3.2 shows 3, 0.5 shows 0.
int MoneyRain::ShownSeconds(float d) { return std::max(static_cast<int>(std::ceil(d)) - 1, 0); }

void MoneyRain::WriteDuration(float d) {
  if (Label* label = durationLabel.Get()) label->SetText(std::to_string(ShownSeconds(d)));
}

// Two discs make up the ring, half a turn each. At 0.75 disc1 stands at 180 degrees and disc2 at
// 90; at 0.25 disc2 is hidden and disc1 stands at 90.
void MoneyRain::SetRadialProgress(float value) {
  if (UiElement* ring = radialProgress.Get()) ring->SetDisplayed(true);
  if (UiElement* d2 = disc2.Get()) {
    d2->SetDisplayed(value > kHalf);
    d2->SetRotate(std::max(value - kHalf, 0.0f) * 360);
  }
  if (UiElement* d1 = disc1.Get()) d1->SetRotate(std::min(value, kHalf) * 360);
}

Routine MoneyRain::CountDown() {
  co_await Seconds(kOpenDelay);
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::None, false);
  float d = kCountDownSeconds;
  if (UiElement* screen = moneyRainScreen.Get()) screen->SetDisplayed(true);
  if (UiElement* start = startLabel.Get()) start->SetDisplayed(true);
  if (UiElement* end = endLabel.Get()) end->SetDisplayed(false);
  WriteDuration(d);
  SetRadialProgress(1);
  Tweens& tweens = world().Get<Tweens>();
  if (UiElement* root = countDownRoot.Get()) {
    root->SetScale(Vec2{kSmallScale});
    const Ref<UiElement> pop(root);
    tweens
        .Float(0, 1, kPopSeconds,
               [pop](float s) {
                 if (UiElement* r = pop.Get()) r->SetScale(Vec2{s});
               })
        .SetEase(Ease::OutBack);
  }
  co_await Seconds(kPopSeconds);
  // The clock starts only after the pop, so the ring stays full until then. The last frame can
  // take d below zero, hence the clamp.
  while (d > 0) {
    co_await NextFrame();
    d -= world().time().delta;
    WriteDuration(d);
    SetRadialProgress(std::max(d / kCountDownSeconds, 0.0f));
  }
  SetRadialProgress(0);
  if (UiElement* start = startLabel.Get()) start->SetDisplayed(false);
  if (UiElement* end = endLabel.Get()) {
    end->SetDisplayed(true);
    end->SetScale(Vec2{kSmallScale});
    const Ref<UiElement> pop(end);
    tweens
        .Float(0, 1, kEndPopSeconds,
               [pop](float s) {
                 if (UiElement* e = pop.Get()) e->SetScale(Vec2{s});
               })
        .SetEase(Ease::OutBack);
  }
  co_await Seconds(kEndPopSeconds);
  co_await Seconds(kEndHoldSeconds);
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
  if (UiElement* screen = moneyRainScreen.Get()) screen->SetDisplayed(false);
  co_await Seconds(kCloseDelay);
}

// A quarter of a sine wave, steep for small amounts and flat near the reference. Half the
// reference gives sin(45 degrees) = 0.707 and so a share of about 0.854. Without a positive
// reference the share is 1 and nothing is divided by zero.
float MoneyRain::Eased(int64_t value) {
  const float reference = static_cast<float>(static_cast<int64_t>(referenceMaxValue));
  const float r = reference > 0 ? std::min(static_cast<float>(value) / reference, 1.0f) : 1.0f;
  return 0.5f + 0.5f * std::sin(kPi / 2 * r);
}

// With 200 pieces per table, half the reference amount over two tables makes 0.854 of 400, cut to
// 341 pieces. The early return also keeps the clamp's upper bound from falling below its lower
// one.
int MoneyRain::PieceCount(int64_t value, int tableCount) {
  if (value <= 0) return 0;
  const float eased = Eased(value);
  const int perTable = tableCount > 0 ? maxPiecesPerTable * tableCount : kPiecesWithoutTables;
  const int pieces = static_cast<int>(eased * static_cast<float>(perTable));
  // Never more pieces than money, so that every piece is worth something; never none for a real amount.
  return static_cast<int>(std::clamp<int64_t>(pieces, 1, value));
}

Routine MoneyRain::RainMoney(int64_t value) {
  const int pieces = PieceCount(value, static_cast<int>(tables.size()));
  const int64_t perPiece = pieces > 0 ? value / pieces : 0;
  LogInfo("RainMoney activated. Value: {}, Pieces: {}, ValuePerPiece: {}, Eased: {}", value, pieces, perPiece,
          Eased(value));
  int64_t remaining = value;
  const double start = world().time().time;
  Random& random = world().random();
  Tweens& tweens = world().Get<Tweens>();
  for (int i = 0; i < pieces; ++i) {
    GameObject* copy = pooler ? pooler->GetPooledObject() : nullptr;
    Money* piece = copy ? copy->GetComponent<Money>() : nullptr;
    if (!piece) {
      // The amount logged still includes the share of the piece that could not be had.
      LogError("MoneyRain: the pool gave no piece; {} of the rain is not paid", remaining);
      co_return;
    }
    copy->SetActive(true);
    const Vec3 target = GetTargetPosition();
    piece->SetPositionAndRotation(target + Vec3{0, static_cast<float>(spawnHeight), 0},
                                  EulerDegrees(random.InsideUnitSphere() * 360.0f));
    // The last piece takes what the division left over, so the values add up to the amount: 1000
    // in 300 pieces is 299 times 3, then 103.
    piece->value = i == pieces - 1 ? remaining : perPiece;
    remaining -= piece->value;
    // Counted at launch, whether or not the piece is ever picked up.
    paidOut_ += piece->value;
    piece->receiveExperience = false;
    piece->SetTrail(true);
    const Ref<Money> landing(piece);
    // A piece can be collected only once it has landed. It may be gone by then, so the Ref is
    // checked first.
    tweens.Move(piece->transform(), target, kFallSeconds).SetEase(Ease::InCubic).OnComplete([landing] {
      if (Money* m = landing.Get()) {
        m->SetCollectable(true);
        m->StartRotation();
      }
    });
    // Paced by the clock rather than by waits, so that a slow frame rate does not stretch the rain.
    const double due = start + rainDuration * static_cast<double>(i + 1) / static_cast<double>(pieces);
    // Short gaps are skipped, so pieces can leave in groups. With 200 pieces in 3 seconds the
    // first is due after 0.015 and brings no wait, the second after 0.03 and does.
    if (due - world().time().time > kPhysicsStep) co_await Until([this, due] { return world().time().time >= due; });
  }
}

Vec3 MoneyRain::BaseAround() {
  Random& random = world().random();
  if (tables.empty()) {
    if (!player)
      if (GameObject* tagged = world().FindWithTag("Player")) player = tagged->transform();
    const Vec2 u = random.InsideUnitCircle() * kPlayerSpread;
    return (player ? player->position() : transform().position()) + Vec3{u.x, 0, u.y};
  }
  const int index = random.Range(0, static_cast<int>(tables.size()));
  const Transform* table = tables[static_cast<size_t>(index)].Get();
  const Vec2 u = random.InsideUnitCircle();
  const Vec3 at = table ? table->position() : transform().position();
  // Puts the base 0.3 to 1.1 metres from the table along both x and z.
  return at + Vec3{kTableOffset + kTableSpread * u.x, 0, kTableOffset + kTableSpread * u.y};
}

// Seats stand round belts and counters: a spot beside one may lie on them, where nobody can walk to pick the
// money up. So a spot counts only on the floor people walk on, when the scene has one.
Vec3 MoneyRain::GetTargetPosition() {
  const Vec3 base = BaseAround();
  const uint32_t playerMask = Layers::Mask({"PlayerCollider"});
  Physics& physics = world().Get<Physics>();
  Navigation& navigation = world().Get<Navigation>();
  Random& random = world().random();
  // Samples at the base's level, kLandingHeight below the spot, but keeps the spot's own height in
  // the result.
  const auto floorNear = [&](const Vec3& spot, float reach) -> std::optional<Vec3> {
    const NavMeshHit hit = navigation.SamplePosition(spot - Vec3{0, kLandingHeight, 0}, reach);
    if (!hit.hit) return std::nullopt;
    return Vec3{hit.position.x, spot.y, hit.position.z};
  };
  // Decided once for all tries: with no floor in reach, the floor test would reject every spot.
  const bool hasFloor = floorNear(base + Vec3{0, kLandingHeight, 0}, kFloorSearch).has_value();
  Vec3 candidate = base;
  std::optional<Vec3> lastOnFloor;
  for (int attempt = 0; attempt < kTargetTries; ++attempt) {
    Vec2 dir = random.InsideUnitCircle();
    // Only the direction is kept, so that kMinDistance and kMaxDistance alone set the distance. A
    // vector too short to normalize becomes zero, which puts the spot right above the base.
    dir = glm::length(dir) > 1e-5f ? glm::normalize(dir) : Vec2{0};
    const float d = random.Range(kMinDistance, kMaxDistance);
    candidate = base + Vec3{dir.x * d, kLandingHeight, dir.y * d};
    if (hasFloor) {
      const std::optional<Vec3> floor = floorNear(candidate, kFloorReach);
      // A larger sideways shift means the nearest floor lies beside the spot, not under it. A
      // rejected spot still uses up a try.
      if (!floor || glm::distance(Vec2{floor->x, floor->z}, Vec2{candidate.x, candidate.z}) > kOnFloor) continue;
      // Remembered before the player check, so a spot on the floor but close to the player can
      // serve as a fallback.
      lastOnFloor = candidate;
    }
    if (physics.OverlapSphere(candidate, kTargetClearance, playerMask, results_.data(),
                              static_cast<int>(results_.size())) == 0)
      return candidate;
  }
  if (!hasFloor) return candidate;
  if (lastOnFloor) return *lastOnFloor;
  return floorNear(candidate, kFloorSearch).value_or(candidate);
}

}  // namespace ps
