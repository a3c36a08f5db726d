// What the autoplayer does on the floor, in the order a player who wants the restaurant to grow does it: pay
// for a room or a station's next level as soon as the money is there, hand over what it carries, pick the money
// up from the floor, and fetch more from the stations. Each behaviour looks only at what is active in the scene.
#include <algorithm>
#include <set>

#include "autoplay/autoplayer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_stack.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/stacker.h"
#include "floor/thrash_bin.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "progression/world_portal.h"

namespace ps {
namespace {

// The order of what matters most.
constexpr float kTravel = 7, kBuy = 6, kServe = 5, kCollect = 4, kFetch = 3;

constexpr double kPayPatience = 12;  // seconds on a pad for one purchase
constexpr float kLeanIn = 0.95f;     // stations face the hall (-z): the player steps up from there and leans in

template <class T>
bool Active(const T& c) {
  return c.gameObject().activeInHierarchy() && c.enabled();
}

std::string Key(const char* kind, const Component& c) {
  return std::string(kind) + std::to_string(c.gameObject().id());
}

int Carrying(Autoplayer& me, ItemType type) {
  Stacker* s = me.carried();
  return s ? s->GetITemStack().CountType(type, true) : 0;
}

// Steps off a pad towards the hall, so that it takes no more money than the one purchase.
void StepOff(Autoplayer& me) { me.pilot().Drag({0, -1}, 0.4); }

// Rooms and station levels that the money in hand pays for in full.
void OfferPurchases(Autoplayer& me, std::vector<Task>& tasks) {
  const int64_t money = me.money();
  for (LockedRoom* room : me.world().FindObjectsOfType<LockedRoom>()) {
    if (!Active(*room) || room->isUnlocked || room->GetCurrentPrice() <= 0 || money < room->GetCurrentPrice()) continue;
    Ref<LockedRoom> r(room);
    tasks.push_back({Key("room", *room), room->transform().position(), kBuy + 0.5f, [&me, r] {
                       if (!r || !me.WalkTo(r->transform().position(), 0.35f, 15)) return false;
                       const bool bought = me.pilot().RunUntil([&] { return !r || r->isUnlocked; }, kPayPatience);
                       StepOff(me);
                       return bought;
                     }});
  }
  for (Upgrader* pad : me.world().FindObjectsOfType<Upgrader>()) {
    if (!Active(*pad) || pad->IsMaxed() || pad->IsUpgradePending() || money < pad->GetCurrentPrice()) continue;
    Ref<Upgrader> u(pad);
    tasks.push_back({Key("pad", *pad), pad->transform().position(), kBuy, [&me, u] {
                       if (!u || !me.WalkTo(u->transform().position(), 0.35f, 15)) return false;
                       const bool paid = me.pilot().RunUntil(
                           [&] { return !u || u->IsUpgradePending() || u->IsMaxed(); }, kPayPatience);
                       StepOff(me);
                       return paid;
                     }});
  }
}

bool IsBin(const World& world, const ItemSink& sink) {
  for (const ThrashBin* bin : world.FindObjectsOfType<ThrashBin>())
    if (bin->sink.Get() == &sink) return true;
  return false;
}

// The places that take an item of the kind now (bins aside).
std::vector<ItemSink*> Takers(Autoplayer& me, ItemType type) {
  std::vector<ItemSink*> out;
  for (ItemSink* sink : me.world().FindObjectsOfType<ItemSink>())
    if (Active(*sink) && sink->itemType == type && sink->CanReceiveAmount() > 0 && !IsBin(me.world(), *sink))
      out.push_back(sink);
  return out;
}

// Hands over what the player carries where it is taken.
void OfferServing(Autoplayer& me, std::vector<Task>& tasks) {
  Stacker* carried = me.carried();
  if (!carried || carried->GetAllItemCount() == 0) return;
  std::set<ItemType> kinds;
  for (const Ref<Item>& item : carried->GetITemStack().GetItems())
    if (item) kinds.insert(item->itemType);
  for (ItemType type : kinds)
    for (ItemSink* sink : Takers(me, type)) {
      Ref<ItemSink> s(sink);
      tasks.push_back({Key("sink", *sink), sink->transform().position(), kServe, [&me, s, type] {
                         // Counted before the walk: the sink may take them as the player arrives.
                         const int before = Carrying(me, type);
                         if (!s || !me.WalkTo(s->transform().position(), 0.5f, 15)) return false;
                         me.pilot().RunUntil(
                             [&] { return Carrying(me, type) == 0 || !s || s->CanReceiveAmount() <= 0; }, 5);
                         return Carrying(me, type) < before;
                       }});
    }
}

// Money on the floor, and tips in a jar.
void OfferMoney(Autoplayer& me, std::vector<Task>& tasks) {
  for (Money* piece : me.world().FindObjectsOfType<Money>()) {
    if (!piece->collectable || !piece->gameObject().activeInHierarchy()) continue;
    Ref<Money> m(piece);
    tasks.push_back({Key("money", *piece), piece->transform().position(), kCollect, [&me, m] {
                       if (!m) return true;
                       me.WalkTo(m->transform().position(), 0.3f, 6);
                       return !m || !m->collectable || !m->gameObject().activeInHierarchy();
                     }});
  }
  for (TipJar* jar : me.world().FindObjectsOfType<TipJar>()) {
    if (!Active(*jar) || jar->moneyInJar <= 0 || !jar->collectEnterZone ||
        !jar->collectEnterZone->gameObject().activeInHierarchy())
      continue;
    Ref<TipJar> j(jar);
    tasks.push_back({Key("jar", *jar), jar->collectEnterZone->transform().position(), kCollect, [&me, j] {
                       if (!j || !j->collectEnterZone ||
                           !me.WalkTo(j->collectEnterZone->transform().position(), 0.35f, 15))
                         return false;
                       return me.pilot().RunUntil([&] { return !j || j->moneyInJar <= 0; }, 8);
                     }});
  }
}

// Sources whose items some counter or station takes now. A source that a sink fills is where customers or
// stations take from, not the player.
void OfferFetching(Autoplayer& me, std::vector<Task>& tasks) {
  Stacker* carried = me.carried();
  if (!carried) return;
  if (carried->maxStackSize >= 1 && carried->GetAllItemCount() >= carried->maxStackSize) return;
  std::set<const ItemSource*> fed;
  for (ItemSink* sink : me.world().FindObjectsOfType<ItemSink>(true))
    if (sink->targetSource) fed.insert(sink->targetSource.Get());
  for (ItemSource* source : me.world().FindObjectsOfType<ItemSource>()) {
    if (!Active(*source) || source->onlyForBots || fed.count(source) || source->GetReadyCount() == 0) continue;
    const Item* top = source->PeekItem(-1);
    if (!top || Takers(me, top->itemType).empty()) continue;
    Ref<ItemSource> s(source);
    const Vec3 front = source->transform().position() + Vec3{0, 0, -kLeanIn};
    tasks.push_back({Key("source", *source), front, kFetch, [&me, s, front] {
                       Stacker* c = me.carried();
                       // Counted before the walk: the tray may hand items over as the player arrives.
                       const int before = c ? c->GetAllItemCount() : 0;
                       if (!s) return false;
                       if (!me.WalkTo(front, 0.25f, 15) && !me.WalkTo(s->transform().position(), 0.6f, 5)) return false;
                       me.pilot().Drag({0, 1}, 0.2);
                       int last = c ? c->GetAllItemCount() : 0;
                       double lastGain = me.world().time().realTime;
                       // Takes what the tray has, until the stack is full or the tray stops giving.
                       me.pilot().RunUntil(
                           [&] {
                             const int n = c ? c->GetAllItemCount() : 0;
                             if (n > last) last = n, lastGain = me.world().time().realTime;
                             return !s || s->GetReadyCount() == 0 || me.world().time().realTime - lastGain > 1.5;
                           },
                           8);
                       return last > before;
                     }});
  }
}

// A finished restaurant: stand on the portal's pad until its travel menu opens (the menu itself is a screen).
void OfferTravel(Autoplayer& me, std::vector<Task>& tasks) {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience || !experience->IsMaxLevel()) return;
  for (WorldPortal* portal : me.world().FindObjectsOfType<WorldPortal>()) {
    EnterZone* pad = portal->GetEnterZone();
    if (!Active(*portal) || portal->inUse || !pad || !pad->gameObject().activeInHierarchy()) continue;
    Ref<WorldPortal> p(portal);
    tasks.push_back({Key("portal", *portal), pad->transform().position(), kTravel, [&me, p] {
                       EnterZone* zone = p ? p->GetEnterZone() : nullptr;
                       if (!zone || !me.WalkTo(zone->transform().position(), 0.4f, 20)) return false;
                       return me.pilot().RunUntil([&] { return !p || p->inUse; }, 6);
                     }});
  }
}

}  // namespace

void AddFloorBehaviours(Autoplayer& player) {
  player.behaviours().push_back({"buy rooms and levels", OfferPurchases});
  player.behaviours().push_back({"serve", OfferServing});
  player.behaviours().push_back({"collect money", OfferMoney});
  player.behaviours().push_back({"fetch", OfferFetching});
  player.behaviours().push_back({"travel", OfferTravel});
}

}  // namespace ps
