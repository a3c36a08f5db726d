/*
 * Checks the static event Hub together with the singleton bases and the StateMachine. Listeners
 * subscribe with Hub::on and are called in that order by Hub::emit, which hands each the same
 * payload. The tests write what they hear to a shared log, so one comparison covers both who was
 * called and in what order. The fixture makes a Hub before each test, since the static calls work
 * on the hub that is present.
 */
#include "framework/hub.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"
#include "framework/singleton.h"
#include "framework/state_machine.h"

namespace ps {
namespace {

struct Listener : Component {
  std::vector<int64_t>* log = nullptr;
  int64_t tag = 0;
  // Packs the listener and the value into one number: tag 2 with payload 5 gives 2005. This stays
  // readable only for payloads from 0 to 999.
  void Heard(const HubPayload& p) { log->push_back(tag * 1000 + PayloadAs<int64_t>(p)); }
};

class HubTest : public ::testing::Test {
 protected:
  void SetUp() override { world.CreateObject("hub").AddComponent<Hub>(); }
  Listener& Make(int64_t tag) {
    auto& l = world.CreateObject("l").AddComponent<Listener>();
    l.log = &log;
    l.tag = tag;
    return l;
  }
  World world;
  std::vector<int64_t> log;
};

TEST_F(HubTest, ListenersRunInOrderTwiceWhenSubscribedTwiceAndOffRemovesOne) {
  Listener& a = Make(1);
  Listener& b = Make(2);
  Hub::on(HubEvent::MoneyChange, {&a, &Listener::Heard});
  Hub::on(HubEvent::MoneyChange, {&b, &Listener::Heard});
  Hub::on(HubEvent::MoneyChange, {&a, &Listener::Heard});
  Hub::emit(HubEvent::MoneyChange, int64_t{5});
  EXPECT_EQ(log, (std::vector<int64_t>{1005, 2005, 1005}));
  // A newly made listener for the same object and method removes the first equal entry.
  Hub::off(HubEvent::MoneyChange, {&a, &Listener::Heard});
  log.clear();
  Hub::emit(HubEvent::MoneyChange, int64_t{7});
  // The first entry of a is gone, so b now leads and the later entry of a follows with 7.
  EXPECT_EQ(log, (std::vector<int64_t>{2007, 1007}));
}

TEST(HubPayloadTest, TheTwoIntegerWidthsReadAsEachOther) {
  EXPECT_EQ(PayloadAs<int64_t>(HubPayload{500}), 500);  // a money total raised as a plain int
  EXPECT_EQ(PayloadAs<int32_t>(HubPayload{int64_t{7}}), 7);
  // 2 to the power of 40 does not fit 32 bits, so the narrowing read stops at the largest value
  // and does not wrap round.
  EXPECT_EQ(PayloadAs<int32_t>(HubPayload{int64_t{1} << 40}), INT32_MAX);
  EXPECT_EQ(PayloadAs<int64_t>(HubPayload{true}), 0) << "other kinds still read as the default";
  EXPECT_FALSE(PayloadAs<bool>(HubPayload{1}));
}

TEST_F(HubTest, ChangingTheListOfTheRaisedEventEndsTheEmissionWithAnError) {
  Listener& a = Make(1);
  Listener& b = Make(2);
  // Here a listener is an owner, a number that tells it from others of that owner, and a callable.
  // This one adds to the very list that is being walked, which emit answers with an exception.
  Hub::on(HubEvent::SaveData, HubListener(&a, 1, [&](const HubPayload&) {
            Hub::on(HubEvent::SaveData, {&b, &Listener::Heard});
          }));
  Hub::on(HubEvent::SaveData, HubListener(&b, 2, [&](const HubPayload&) { log.push_back(99); }));
  EXPECT_THROW(Hub::emit(HubEvent::SaveData), std::runtime_error);
  EXPECT_TRUE(log.empty());  // the walk stopped before the second listener
}

TEST_F(HubTest, InnerEmissionsFinishFirstAndANewHubDropsEverything) {
  Listener& a = Make(1);
  // Raising a different event from inside a listener is allowed. The inner emit returns only after
  // its own listeners ran, so 2 lands between 1 and 3.
  Hub::on(HubEvent::LevelUpStart, HubListener(&a, 1, [&](const HubPayload&) {
            log.push_back(1);
            Hub::emit(HubEvent::LevelUpEnd);
            log.push_back(3);
          }));
  Hub::on(HubEvent::LevelUpEnd, HubListener(&a, 2, [&](const HubPayload&) { log.push_back(2); }));
  Hub::emit(HubEvent::LevelUpStart, int32_t{4});
  EXPECT_EQ(log, (std::vector<int64_t>{1, 2, 3}));
  world.CreateObject("hub2").AddComponent<Hub>();
  EXPECT_EQ(Hub::ListenerCount(HubEvent::LevelUpStart), 0u);
}

TEST_F(HubTest, ListenersOfDestroyedObjectsAreSkippedSafely) {
  Listener& a = Make(1);
  Hub::on(HubEvent::MoneyChange, {&a, &Listener::Heard});
  world.Destroy(a.gameObject());
  // A frame runs between Destroy and the emission, so the hub still has an entry whose owner is
  // gone. The reference a must not be used from here on.
  world.Frame(0.016);
  Hub::emit(HubEvent::MoneyChange, int64_t{1});
  EXPECT_TRUE(log.empty());
}

struct Manager : SingletonBehavior<Manager> {
  void Awake() override { RegisterInstance(); }
};
// Unlike Manager, where a later Awake takes over the instance, the first Facade keeps its place
// and the object of a second one is destroyed.
struct Facade : PersistingSingletonBehavior<Facade> {
  void Awake() override { RegisterPersistingInstance(); }
};

TEST_F(HubTest, SingletonsTheLastWinsAndAPersistingOneKeepsTheFirst) {
  world.CreateObject("m1").AddComponent<Manager>();
  Manager& second = world.CreateObject("m2").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &second);
  world.Destroy(second.gameObject());
  world.Frame(0.016);
  EXPECT_EQ(Manager::Instance(), nullptr);  // never cleared, but reads as absent

  Facade& first = world.CreateObject("f1").AddComponent<Facade>();
  GameObject& copy = world.CreateObject("f2");
  copy.AddComponent<Facade>();
  // Taken while the copy still exists. A Ref can be asked later whether its object is gone, which
  // the plain reference cannot.
  Ref<GameObject> copyRef(copy);
  world.Frame(0.016);
  EXPECT_EQ(Facade::Instance(), &first);
  EXPECT_FALSE(copyRef);
}

TEST(StateMachineTest, EverySetStateReachesTheHandlerAndNestedSetsWin) {
  enum class S { Begin, A, B };
  StateMachine<S> m(S::Begin);
  std::vector<S> seen;
  // Setting A logs A, then the nested call logs B before the outer call returns. The later
  // SetState(B) logs B again although the state is already B, which makes three entries.
  m.OnChange = [&](S s) {
    seen.push_back(s);
    if (s == S::A) m.SetState(S::B);
  };
  m.SetState(S::A);
  m.SetState(S::B);
  EXPECT_EQ(seen, (std::vector<S>{S::A, S::B, S::B}));
  EXPECT_EQ(m.GetState(), S::B);
}

}  // namespace
}  // namespace ps
