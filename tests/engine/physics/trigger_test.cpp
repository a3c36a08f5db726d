#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

constexpr double kDt = 1.0 / 60.0;

// Writes "<receiver> enter|stay|exit <other>" for every trigger report its object hears, and runs an
// optional action on Enter.
class Listener final : public Component {
 public:
  Listener(std::vector<std::string>& log, std::function<void(Collider&)> onEnter = {})
      : log_(log), onEnter_(std::move(onEnter)) {}
  void OnTriggerEnter(Collider& other) override {
    Write("enter", other);
    if (onEnter_) onEnter_(other);
  }
  void OnTriggerStay(Collider& other) override { Write("stay", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, Collider& other) {
    log_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  std::vector<std::string>& log_;
  std::function<void(Collider&)> onEnter_;
};

class TriggerTest : public ::testing::Test {
 protected:
  CharacterController& Player(Vec3 at) {
    GameObject& g = world.CreateObject("player");
    g.transform().SetPosition(at);
    g.AddComponent<Listener>(log);
    return g.AddComponent<CharacterController>();
  }
  BoxCollider& TriggerBox(std::string name, Vec3 at, Vec3 size, Vec3 degrees = {0, 0, 0}) {
    GameObject& g = world.CreateObject(std::move(name));
    g.transform().SetPosition(at);
    g.transform().SetLocalEulerAngles(degrees);
    g.AddComponent<Listener>(log);
    auto& b = g.AddComponent<BoxCollider>();
    b.size = size;
    b.isTrigger = true;
    return b;
  }
  SphereCollider& Piece(std::string name, Vec3 at, std::function<void(Collider&)> onEnter = {}) {
    GameObject& g = world.CreateObject(std::move(name));
    g.transform().SetPosition(at);
    g.AddComponent<Listener>(log, std::move(onEnter));
    auto& s = g.AddComponent<SphereCollider>();
    s.radius = 0.1f;
    s.isTrigger = true;
    return s;
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;  // before the world: its objects still write here as it shuts down
  World world;
  using Lines = std::vector<std::string>;
};

TEST_F(TriggerTest, EnterStayAndExitFollowTheExactShape) {
  // A 2 m box turned 45 degrees: its bounds reach 1.41 along x and z, its faces only 1.0 from the centre.
  TriggerBox("zone", {0, 0, 0}, {2, 2, 2}, {0, 45, 0});
  CharacterController& cc = Player({1.2f + 0.5f, 0, 1.2f + 0.5f});
  cc.radius = 0.1f;  // a slim capsule in the box's bounds, off its faces
  cc.transform().SetPosition({1.2f, 0, 1.2f});
  world.Frame(kDt);
  EXPECT_EQ(Take(), Lines{});

  cc.transform().SetPosition({0.5f, 0, 0.5f});
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"zone enter player", "player enter zone"}));
  world.Frame(kDt);
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"zone stay player", "player stay zone", "zone stay player", "player stay zone"}));
  cc.transform().SetPosition({3, 0, 0});
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"zone exit player", "player exit zone"}));
  world.Frame(kDt);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(TriggerTest, OnlyPairsWithAMovingSideReport) {
  TriggerBox("zone", {0, 0, 0}, {2, 2, 2});
  GameObject& crate = world.CreateObject("crate");
  crate.AddComponent<Listener>(log);
  crate.AddComponent<BoxCollider>();  // solid, static: not reported
  Piece("coin", {0.2f, 0, 0});        // trigger, static: not reported
  world.Frame(kDt);
  EXPECT_EQ(Take(), Lines{});
  // The same coin on a kinematic body is.
  world.Find("coin")->AddComponent<Rigidbody>().isKinematic = true;
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"zone enter coin", "coin enter zone", "crate enter coin", "coin enter crate"}));
}

TEST_F(TriggerTest, ATriggerSwitchedOnMovedOrMadeAroundThePlayerReportsEnterAtTheNextStep) {
  Player({0, 0, 0});
  BoxCollider& off = TriggerBox("off", {0, 0, 0}, {3, 3, 3});
  off.SetEnabled(false);
  BoxCollider& far = TriggerBox("far", {20, 0, 0}, {3, 3, 3});
  world.Frame(kDt);
  EXPECT_EQ(Take(), Lines{});

  off.SetEnabled(true);
  far.transform().SetPosition({1, 0, 0});
  TriggerBox("new", {0, 1, 0}, {1, 1, 1});
  EXPECT_EQ(Take(), Lines{});  // nothing before the step
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"player enter off", "off enter player", "player enter far", "far enter player",
                           "player enter new", "new enter player"}));
}

TEST_F(TriggerTest, TheSideLeftStandingHearsExitWhenTheOtherIsSwitchedOffOrDestroyed) {
  CharacterController& cc = Player({0, 0, 0});
  BoxCollider& a = TriggerBox("a", {0, 0, 0}, {3, 3, 3});
  BoxCollider& b = TriggerBox("b", {0, 0, 0}, {3, 3, 3});
  BoxCollider& c = TriggerBox("c", {0, 0, 0}, {3, 3, 3});
  world.Frame(kDt);
  Take();

  a.SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"player exit a"}));  // at once, and not to the side switched off
  b.gameObject().SetActive(false);
  EXPECT_EQ(Take(), (Lines{"player exit b"}));
  world.BeginFrame(kDt);
  Take();
  world.Destroy(c.gameObject());
  world.EndFrame();
  EXPECT_EQ(Take(), (Lines{"player exit c"}));
  cc.SetEnabled(false);
  world.Frame(kDt);
  EXPECT_EQ(Take(), Lines{});

  // Switched on again, the pairs start over.
  cc.SetEnabled(true);
  a.SetEnabled(true);
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"player enter a", "a enter player"}));
  // The moving side switched off: the trigger hears it leave.
  cc.SetEnabled(false);
  EXPECT_EQ(Take(), (Lines{"a exit player"}));
}

TEST_F(TriggerTest, ReportsComeInCreationOrderAndReachTheMoversObject) {
  // Coins made before and after the player, placed in no particular order.
  Piece("coin1", {0.3f, 0, 0});
  Piece("coin2", {-0.3f, 0, 0});
  GameObject& player = world.CreateObject("player");
  player.AddComponent<Listener>(log);
  player.AddComponent<Rigidbody>().isKinematic = true;
  // The player's reach is a child collider: its reports go to the child and to the body's object.
  GameObject& reach = world.CreateObject("reach", &player.transform());
  reach.AddComponent<Listener>(log);
  reach.AddComponent<SphereCollider>().radius = 1;
  Piece("coin3", {0, 0, 0.3f});
  Piece("coin4", {0, 0, -0.3f});
  world.Frame(kDt);
  Lines enters;
  for (const std::string& line : Take())
    if (line.rfind("reach enter", 0) == 0) enters.push_back(line);
  EXPECT_EQ(enters, (Lines{"reach enter coin1", "reach enter coin2", "reach enter coin3", "reach enter coin4"}));

  world.Find("coin2")->SetActive(false);
  EXPECT_EQ(Take(), (Lines{"reach exit coin2", "player exit coin2"}));
}

TEST_F(TriggerTest, WhatRidesOnAControllerReportsToItselfAlone) {
  CharacterController& cc = Player({10, 0, 0});
  GameObject& plate = world.CreateObject("plate", &cc.transform());
  plate.transform().SetLocalPosition({0, 1.5f, 0.6f});
  plate.AddComponent<Listener>(log);
  plate.AddComponent<BoxCollider>().size = {0.3f, 0.05f, 0.3f};  // solid, carried
  TriggerBox("sink", {10, 1, 0}, {3, 4, 3});
  world.Frame(kDt);
  // The player hears the sink once, for its capsule; the plate hears it for itself.
  EXPECT_EQ(Take(), (Lines{"player enter sink", "sink enter player", "plate enter sink", "sink enter plate"}));
}

TEST_F(TriggerTest, ACollidersMoverIsFollowedThroughNewParentsAndLostBodies) {
  TriggerBox("zone", {0, 0, 0}, {2, 2, 2});
  GameObject& tray = world.CreateObject("tray");
  tray.transform().SetPosition({10, 0, 0});
  Rigidbody& body = tray.AddComponent<Rigidbody>();
  body.isKinematic = true;
  GameObject& cup = world.CreateObject("cup");
  cup.AddComponent<Listener>(log);
  cup.AddComponent<SphereCollider>().radius = 0.2f;  // static and solid: the zone ignores it
  world.Frame(kDt);
  EXPECT_EQ(Take(), Lines{});

  // Put on the tray, the cup moves with its body, and the tray is carried into the zone.
  cup.transform().SetParent(&tray.transform(), false);
  tray.transform().SetPosition({0.5f, 0, 0});
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"zone enter cup", "cup enter zone"}));
  // Without its body the cup is static again: the pair no longer counts and parts.
  world.BeginFrame(kDt);
  EXPECT_EQ(Take(), (Lines{"zone stay cup", "cup stay zone"}));
  world.Destroy(body);
  world.EndFrame();
  world.Frame(kDt);
  EXPECT_EQ(Take(), (Lines{"zone exit cup", "cup exit zone"}));
}

TEST_F(TriggerTest, CallbacksMayMakeNewCollidersThatReportAtTheNextStep) {
  Player({0, 0, 0});
  int made = 0;
  Piece("seed", {0, 0, 0}, [&](Collider&) {
    // Enough new colliders to move every store the physics keeps.
    for (int i = 0; i < 200; ++i, ++made) Piece("sprout", {0.001f * static_cast<float>(i), 0, 0});
  });
  world.Frame(kDt);
  EXPECT_EQ(made, 200);
  Take();
  world.Frame(kDt);
  int enters = 0;
  for (const std::string& line : Take()) enters += line == "player enter sprout";
  EXPECT_EQ(enters, 200);
}

TEST_F(TriggerTest, CallbacksMayDestroyOrSwitchOffAnythingMidReport) {
  CharacterController& cc = Player({0, 0, 0});
  std::vector<SphereCollider*> coins;
  Log::ResetCounts();
  for (int i = 0; i < 12; ++i) {
    const std::string name = "coin" + std::to_string(i);
    coins.push_back(&Piece(name, {0.05f * static_cast<float>(i), 0, 0}, [this, i, &coins](Collider& other) {
      GameObject& self = coins[static_cast<size_t>(i)]->gameObject();
      switch (i % 4) {
        case 0:
          world.Destroy(self);
          break;  // collected
        case 1:
          coins[static_cast<size_t>((i + 3) % 12)]->gameObject().SetActive(false);
          break;  // hides one
        case 2:
          world.Destroy(other.gameObject());
          break;  // destroys the player
        case 3:
          throw std::runtime_error("a faulty coin");
      }
    }));
  }
  Ref<CharacterController> player(cc);
  world.Frame(kDt);  // everything overlaps: the reports run into each other's effects
  EXPECT_FALSE(player);
  EXPECT_GT(Log::ErrorCount(), 0);  // the throwing coins were logged, the step went on
  for (int i = 0; i < 12; ++i) {
    const std::string name = "coin" + std::to_string(i);
    int enters = 0, exits = 0;
    for (const std::string& line : log) {
      enters += line == name + " enter player";
      exits += line == name + " exit player";
    }
    EXPECT_LE(enters, 1) << name;
    EXPECT_LE(exits, enters) << name;  // no Exit without an Enter
  }
  // Coins hidden before their turn never report at all.
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("coin4"), std::string::npos) << line;
    EXPECT_EQ(line.find("coin8"), std::string::npos) << line;
  }
  world.Frame(kDt);
  world.Frame(kDt);
  Log::ResetCounts();
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

// Records which objects each object is inside of, from the reports alone, and flags any report that does
// not fit: an Enter for a pair already in, a Stay or Exit for a pair not in.
class Ledger final : public Component {
 public:
  Ledger(std::set<std::pair<uint64_t, uint64_t>>& inside, std::vector<std::string>& faults)
      : inside_(inside), faults_(faults) {}
  void OnTriggerEnter(Collider& other) override {
    if (!inside_.insert(Key(other)).second) Fault("enter twice", other);
    ++enters;
  }
  static inline int enters = 0;
  void OnTriggerStay(Collider& other) override {
    if (!inside_.count(Key(other))) Fault("stay outside", other);
  }
  void OnTriggerExit(Collider& other) override {
    if (!inside_.erase(Key(other))) Fault("exit outside", other);
  }

 private:
  std::pair<uint64_t, uint64_t> Key(Collider& other) { return {gameObject().id(), other.gameObject().id()}; }
  void Fault(const char* what, Collider& other) {
    faults_.push_back(std::string(what) + " " + gameObject().name() + "/" + other.gameObject().name());
  }
  std::set<std::pair<uint64_t, uint64_t>>& inside_;
  std::vector<std::string>& faults_;
};

// Random moves, switches, deactivations, destructions and births among triggers and movers: after every
// step the reports must add up to exactly the pairs that overlap by shape and count.
TEST(TriggerLedger, ReportsAlwaysAddUpToTheOverlappingPairs) {
  std::set<std::pair<uint64_t, uint64_t>> inside;
  std::vector<std::string> faults;
  World world;
  uint32_t seed = 7;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const auto somewhere = [&] { return Vec3{next() * 6 - 3, next() * 2, next() * 6 - 3}; };
  struct Entry {
    Ref<Collider> collider;
    uint64_t object;
  };
  std::vector<Entry> all;
  const auto make = [&](int kind) {
    GameObject& g = world.CreateObject("o" + std::to_string(all.size()));
    g.transform().SetPosition(somewhere());
    g.transform().SetLocalEulerAngles({next() * 90, next() * 360, 0});
    g.AddComponent<Ledger>(inside, faults);
    Collider* c = nullptr;
    switch (kind) {
      case 0:
        c = &g.AddComponent<CharacterController>();
        break;
      case 1: {
        auto& s = g.AddComponent<SphereCollider>();
        s.radius = 0.3f + next();
        g.AddComponent<Rigidbody>().isKinematic = true;
        c = &s;
        break;
      }
      case 2: {
        auto& b = g.AddComponent<BoxCollider>();
        b.size = {0.2f + next() * 2, 0.2f + next() * 2, 0.2f + next() * 2};
        b.isTrigger = true;
        c = &b;
        break;
      }
      default: {
        auto& s = g.AddComponent<CapsuleCollider>();
        s.isTrigger = true;
        s.axis = static_cast<int>(next() * 3);
        c = &s;
      }
    }
    all.push_back({Ref<Collider>(c), g.id()});
  };
  for (int i = 0; i < 24; ++i) make(i < 2 ? 0 : i < 6 ? 1 : 2 + i % 2);

  const auto moves = [](const Collider& c) {
    return c.gameObject().GetComponentInParent<Rigidbody>() || dynamic_cast<const CharacterController*>(&c);
  };
  // A side switched off or destroyed hears no Exit (the other side does): it forgets what it was inside of.
  const auto forgetSwitchedOff = [&] {
    for (const Entry& e : all)
      if (!e.collider || !e.collider->isActiveAndEnabled())
        std::erase_if(inside, [&](const auto& pair) { return pair.first == e.object; });
  };
  size_t peak = 0;
  Ledger::enters = 0;
  for (int frame = 0; frame < 400; ++frame) {
    world.Frame(1.0 / 60);
    forgetSwitchedOff();
    // What should be inside, by brute force over every live pair.
    std::set<std::pair<uint64_t, uint64_t>> expected;
    for (const Entry& ea : all)
      for (const Entry& eb : all) {
        Collider* a = ea.collider.Get();
        Collider* b = eb.collider.Get();
        if (!a || !b || a == b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) continue;
        if (!(a->isTrigger || b->isTrigger) || !(moves(*a) || moves(*b))) continue;
        if (Overlap(a->ComputeShape(), b->ComputeShape()))
          expected.insert({a->gameObject().id(), b->gameObject().id()});
      }
    ASSERT_EQ(inside, expected) << "frame " << frame;
    peak = std::max(peak, inside.size());
    ASSERT_TRUE(faults.empty()) << faults.front();

    // Then shake things up for the next step.
    for (int op = 0; op < 3; ++op) {
      Collider* c = all[static_cast<size_t>(next() * static_cast<float>(all.size())) % all.size()].collider.Get();
      if (!c) continue;
      const float roll = next();
      if (roll < 0.5f)
        c->transform().SetPosition(somewhere());
      else if (roll < 0.7f)
        c->SetEnabled(!c->enabled());
      else if (roll < 0.85f)
        c->gameObject().SetActive(!c->gameObject().activeSelf());
      else if (roll < 0.9f)
        world.Destroy(c->gameObject());
      else
        make(1 + static_cast<int>(next() * 3));
      forgetSwitchedOff();
    }
  }
  // The walk went through plenty of contacts, many at a time.
  EXPECT_GT(Ledger::enters, 100);
  EXPECT_GT(peak, 10u);
}

}  // namespace
}  // namespace ps
