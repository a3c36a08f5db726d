// What the autoplayer does on the floor, in the order a player who wants the restaurant to grow does it: pay
// for a room or a station's next level as soon as the money is there, hand over what it carries, pick the money
// up from the floor, and fetch more from the stations. Each behaviour looks only at what is active in the scene.
#include <algorithm>
#include <map>
#include <set>

#include "autoplay/autoplayer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/collectable_money_pile.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_stack.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/money_pile.h"
#include "floor/selective_item_sink.h"
#include "floor/stacker.h"
#include "floor/thrash_bin.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "progression/delivery_manager.h"
#include "progression/world_portal.h"

namespace ps {
namespace {

// The order of what matters most.
constexpr float kTravel = 7, kBuy = 6, kServe = 5, kCollect = 4, kFetch = 3;
// A table with dirty dishes on it seats nobody, and nobody pays until it is cleared: the dishes outrank the
// kitchen's crates, which are nearer and would otherwise always be fetched first while the hall waits.
constexpr float kClearTable = kFetch + 0.5f;
// Goods a delivery order waits for run against its clock. With adverts welcome they are fetched before the boxes'
// and the jar's advert offers, which come back every minute or so and would otherwise keep the player from the
// crates until the van leaves; without, they wait their turn like any goods, so that the order does not hold up the
// serving that brings the levels.
constexpr float kFetchForAdvertsOrder = kServe;
// Seconds at a tray without a new item before it counts as done. Staff may empty a crate as the player steps up
// to it, so for an order the player waits there for the next ones.
constexpr double kTrayPatience = 1.5, kOrderPatience = 6;

constexpr double kPayPatience = 12;  // seconds on a pad for one purchase
constexpr double kUselessLoad = 20;  // seconds of carrying what nothing takes before it goes in a bin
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

bool IsDirtyDish(ItemType type) { return type == ItemType::DirtyCup || type == ItemType::DirtyPlates; }

// Steps off a pad towards the hall, so that it takes no more money than the one purchase.
void StepOff(Autoplayer& me) { me.pilot().Drag({0, -1}, 0.4); }

// Rooms and station levels that the money in hand pays for in full.
void OfferPurchases(Autoplayer& me, std::vector<Task>& tasks) {
  const int64_t money = me.money();
  for (LockedRoom* room : me.lookup().All<LockedRoom>()) {
    if (!Active(*room) || room->isUnlocked || room->GetCurrentPrice() <= 0 || money < room->GetCurrentPrice()) continue;
    Ref<LockedRoom> r(room);
    tasks.push_back({Key("room", *room), room->transform().position(), kBuy + 0.5f, [&me, r] {
                       if (!r || !me.WalkTo(r->transform().position(), 0.35f, 15)) return false;
                       const bool bought = me.pilot().RunUntil([&] { return !r || r->isUnlocked; }, kPayPatience);
                       StepOff(me);
                       return bought;
                     }});
  }
  for (Upgrader* pad : me.lookup().All<Upgrader>()) {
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

bool IsBin(Autoplayer& me, const ItemSink& sink) {
  for (const ThrashBin* bin : me.lookup().All<ThrashBin>())
    if (bin->sink.Get() == &sink) return true;
  return false;
}

// How many goods of the kind a delivery order still lacks.
int OrderShort(const DeliveryManager& order, ItemType type) {
  if (!order.currentDriver) return 0;
  int missing = 0;
  for (const DeliveryItemData& line : order.neededItems)
    if (line.itemType == type) missing += std::max(line.amount - line.currentAmount, 0);
  return missing;
}

bool OrderWants(const DeliveryManager& order, ItemType type) { return OrderShort(order, type) > 0; }

// Whether the player already carries what the order lacks of the kind, so that more is not worth waiting for.
bool CarriesOrderShort(Autoplayer& me, ItemType type) {
  const DeliveryManager* order = DeliveryManager::Instance();
  return !order || Carrying(me, type) >= OrderShort(*order, type);
}

bool IsDeliverySpot(const ItemSink& sink) {
  const DeliveryManager* order = DeliveryManager::Instance();
  return order && order->deliverySink.Get() == &sink;
}

// Whether a place takes the kind at all: its own kind, or one of a list it takes (the dish washer takes used cups
// beside its used plates).
bool TakesKind(const ItemSink& sink, ItemType type) {
  if (sink.itemType == type) return true;
  const auto* selective = dynamic_cast<const SelectiveItemSink*>(&sink);
  return selective &&
         std::find(selective->whiteList.begin(), selective->whiteList.end(), type) != selective->whiteList.end();
}

// The places that take an item of the kind now (bins aside), the van's spot while its order wants it.
std::vector<ItemSink*> Takers(Autoplayer& me, ItemType type) {
  std::vector<ItemSink*> out;
  for (ItemSink* sink : me.lookup().All<ItemSink>())
    if (Active(*sink) && !IsDeliverySpot(*sink) && TakesKind(*sink, type) && sink->CanReceiveItemType(type) &&
        sink->CanReceiveAmount() > 0 && !IsBin(me, *sink))
      out.push_back(sink);
  if (const DeliveryManager* order = DeliveryManager::Instance())
    if (ItemSink* spot = order->deliverySink.Get(); spot && Active(*spot) && OrderWants(*order, type) &&
                                                    spot->CanReceiveItemType(type) && spot->CanReceiveAmount() > 0)
      out.push_back(spot);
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
      // A delivery order pays well and runs against the clock: its goods go to the van first.
      const float priority = IsDeliverySpot(*sink) ? kServe + 0.3f : kServe;
      tasks.push_back({Key("sink", *sink), sink->transform().position(), priority, [&me, s, type] {
                         // Counted before the walk: the sink may take them as the player arrives.
                         const int before = Carrying(me, type);
                         // Handed over as soon as the player steps into the place's reach, from whichever side.
                         const auto handing = [&] { return Carrying(me, type) < before; };
                         if (!s || !me.WalkTo(s->transform().position(), 0.5f, 15, handing)) return false;
                         me.pilot().RunUntil(
                             [&] { return Carrying(me, type) == 0 || !s || s->CanReceiveAmount() <= 0; }, 5);
                         return Carrying(me, type) < before;
                       }});
    }
}

// Money on the floor, gifts and piles of money, and tips in a jar.
void OfferMoney(Autoplayer& me, std::vector<Task>& tasks) {
  for (Money* piece : me.lookup().All<Money>()) {
    if (!piece->collectable || !piece->gameObject().activeInHierarchy()) continue;
    Ref<Money> m(piece);
    tasks.push_back({Key("money", *piece), piece->transform().position(), kCollect, [&me, m] {
                       if (!m) return true;
                       me.WalkTo(m->transform().position(), 0.3f, 6);
                       return !m || !m->collectable || !m->gameObject().activeInHierarchy();
                     }});
  }
  // A gift, or a pile of money that staff collected: walked into, it is taken whole.
  for (CollectableMoneyPile* gift : me.lookup().All<CollectableMoneyPile>()) {
    if (!Active(*gift) || gift->savedData.collected || gift->currentValue <= 0) continue;
    Ref<CollectableMoneyPile> g(gift);
    tasks.push_back({Key("gift", *gift), gift->transform().position(), kCollect, [&me, g] {
                       const auto taken = [&] { return !g || g->savedData.collected; };
                       return g && me.WalkTo(g->transform().position(), 0.3f, 15, taken) && taken();
                     }});
  }
  for (MoneyPile* pile : me.lookup().All<MoneyPile>()) {
    if (!Active(*pile) || pile->savedData.currentValue <= 0) continue;
    Ref<MoneyPile> p(pile);
    tasks.push_back({Key("pile", *pile), pile->transform().position(), kCollect, [&me, p] {
                       const auto taken = [&] { return !p || p->savedData.currentValue <= 0; };
                       return p && me.WalkTo(p->transform().position(), 0.3f, 15, taken) && taken();
                     }});
  }
  for (TipJar* jar : me.lookup().All<TipJar>()) {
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

// Sources whose items some counter or station takes now. What a place puts out for customers (a counter's
// pile, filled by its own sink) is not fetched back into that same place; what customers leave on a table is
// fetched for the dish washer.
void OfferFetching(Autoplayer& me, std::vector<Task>& tasks) {
  Stacker* carried = me.carried();
  if (!carried) return;
  if (carried->maxStackSize >= 1 && carried->GetAllItemCount() >= carried->maxStackSize) return;
  std::multimap<const ItemSource*, const ItemSink*> feeders;
  for (ItemSink* sink : me.lookup().All<ItemSink>(true))
    if (sink->targetSource) feeders.emplace(sink->targetSource.Get(), sink);
  for (ItemSource* source : me.lookup().All<ItemSource>()) {
    if (!Active(*source) || source->onlyForBots || source->GetReadyCount() == 0) continue;
    const Item* top = source->PeekItem(-1);
    if (!top) continue;
    const auto [fedFrom, fedTo] = feeders.equal_range(source);
    const auto feeds = [&](const ItemSink* sink) {
      return std::any_of(fedFrom, fedTo, [&](const auto& entry) { return entry.second == sink; });
    };
    std::vector<ItemSink*> takers = Takers(me, top->itemType);
    if (fedFrom != fedTo) {
      std::erase_if(takers, feeds);
      // A place fed for customers: only what nobody feeds it again (a dirty dish) is worth taking.
      if (std::any_of(fedFrom, fedTo, [&](const auto& entry) { return entry.second->itemType == top->itemType; }))
        takers.clear();
    }
    if (takers.empty()) continue;
    Ref<ItemSource> s(source);
    const Vec3 front = source->transform().position() + Vec3{0, 0, -kLeanIn};
    const bool forOrder =
        std::any_of(takers.begin(), takers.end(), [](const ItemSink* t) { return IsDeliverySpot(*t); });
    const bool rushed = forOrder && me.options().adverts == Adverts::Always;
    const float priority = IsDirtyDish(top->itemType) ? kClearTable : rushed ? kFetchForAdvertsOrder : kFetch;
    const double patience = forOrder ? kOrderPatience : kTrayPatience;
    const ItemType kind = top->itemType;
    tasks.push_back(
        {Key("source", *source), front, priority, [&me, s, front, forOrder, patience, kind] {
           Stacker* c = me.carried();
           // For an order only its goods count: a neighbouring crate's items that land in the hands on
           // the way neither end the walk short of this source nor keep the player waiting beside it.
           const auto held = [&] {
             if (!c) return 0;
             return forOrder ? Carrying(me, kind) : c->GetAllItemCount();
           };
           // Counted before the walk: the tray may hand items over as the player arrives.
           const int before = held();
           if (!s) return false;
           const auto taking = [&] { return held() > before; };
           if (!me.WalkTo(front, 0.25f, 15, taking) && !me.WalkTo(s->transform().position(), 0.6f, 8, taking))
             return false;
           me.pilot().Drag({0, 1}, 0.2);
           int last = held();
           double lastGain = me.world().time().realTime;
           // Takes what the tray has, until the stack is full or the tray stops giving; for an order,
           // until the hands hold what it lacks.
           me.pilot().RunUntil(
               [&] {
                 const int n = held();
                 if (n > last) last = n, lastGain = me.world().time().realTime;
                 return !s || (!forOrder && s->GetReadyCount() == 0) || (forOrder && CarriesOrderShort(me, kind)) ||
                        me.world().time().realTime - lastGain > patience;
               },
               8);
           return last > before;
         }});
  }
}

// A finished restaurant: stand on the portal's pad until its travel menu opens (the menu itself is a screen).
void OfferTravel(Autoplayer& me, std::vector<Task>& tasks) {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (me.options().stay || !experience || !experience->IsMaxLevel()) return;
  for (WorldPortal* portal : me.lookup().All<WorldPortal>()) {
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

// What the player has carried for a while with nowhere to put it goes in a bin, so that its hands are free for
// dirty plates and the next dish.
void OfferBin(Autoplayer& me, std::vector<Task>& tasks) {
  Stacker* carried = me.carried();
  const double now = me.world().time().realTime;
  bool useless = carried && carried->GetAllItemCount() > 0;
  if (useless)
    for (const Ref<Item>& item : carried->GetITemStack().GetItems())
      if (item && !Takers(me, item->itemType).empty()) useless = false;
  if (!useless) {
    me.uselessLoadSince = -1;
    return;
  }
  if (me.uselessLoadSince < 0) me.uselessLoadSince = now;
  if (now - me.uselessLoadSince < kUselessLoad) return;
  for (ThrashBin* bin : me.lookup().All<ThrashBin>()) {
    ItemSink* sink = bin->sink.Get();
    if (!Active(*bin) || !sink) continue;
    // A bin refuses the plates and cups that go round: they stay in the hands until their place has room.
    const auto binnable = [&me, sink] {
      Stacker* c = me.carried();
      if (!c) return 0;
      const auto& load = c->GetITemStack().GetItems();
      return static_cast<int>(std::count_if(load.begin(), load.end(), [&](const Ref<Item>& item) {
        return item && sink->CanReceiveItemType(item->itemType);
      }));
    };
    if (binnable() == 0) continue;
    Ref<ItemSink> s(*sink);
    tasks.push_back({Key("bin", *bin), sink->transform().position(), kFetch - 0.5f, [&me, s, binnable] {
                       const auto thrown = [&] { return !s || binnable() == 0; };
                       if (!s || !me.WalkTo(s->transform().position(), 0.5f, 15, thrown)) return false;
                       me.pilot().RunUntil(thrown, 5);
                       return thrown();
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
  player.behaviours().push_back({"bin", OfferBin});
}

}  // namespace ps
