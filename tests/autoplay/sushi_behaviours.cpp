// What the autoplayer does for the sushi bar's belts: a belt's food sink takes every kind of sushi, which the
// floor's own serving and fetching (one kind a sink) do not see. So dishes carried go onto a belt with room, and
// dishes waiting on a cooking line's tray are fetched while some belt has room for them.
#include <algorithm>
#include <string>
#include <vector>

#include "autoplay/autoplayer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "floor/sushi_conveyor.h"

namespace ps {
namespace {

constexpr float kServe = 5, kFetch = 3;  // as the floor's serving and fetching
constexpr float kLeanIn = 0.95f;         // trays face the hall (-z): the player steps up from there

bool IsSushi(ItemType type) {
  return type == ItemType::SushiMaki1 || type == ItemType::SushiNigiri1 || type == ItemType::SushiUramaki1 ||
         type == ItemType::SushiType4;
}

int CarriedSushi(Autoplayer& me) {
  Stacker* s = me.carried();
  if (!s) return 0;
  int n = 0;
  for (ItemType type : {ItemType::SushiMaki1, ItemType::SushiNigiri1, ItemType::SushiUramaki1, ItemType::SushiType4})
    n += s->GetITemStack().CountType(type, true);
  return n;
}

// The food sinks of the open belts that have room.
std::vector<ItemSink*> OpenFoodSinks(Autoplayer& me) {
  std::vector<ItemSink*> out;
  for (SushiConveyor* belt : me.lookup().All<SushiConveyor>())
    if (ItemSink* sink = belt->foodSink.Get();
        sink && sink->gameObject().activeInHierarchy() && sink->CanReceiveAmount() > 0)
      out.push_back(sink);
  return out;
}

std::string Key(const char* kind, const Component& c) {
  return std::string(kind) + std::to_string(c.gameObject().id());
}

void OfferBelts(Autoplayer& me, std::vector<Task>& tasks) {
  Stacker* carried = me.carried();
  if (!carried) return;
  const std::vector<ItemSink*> sinks = OpenFoodSinks(me);
  if (sinks.empty()) return;
  if (CarriedSushi(me) > 0) {
    for (ItemSink* sink : sinks) {
      Ref<ItemSink> s(sink);
      tasks.push_back({Key("belt", *sink), sink->transform().position(), kServe, [&me, s] {
                         const int before = CarriedSushi(me);
                         const auto handing = [&] { return CarriedSushi(me) < before; };
                         if (!s || !me.WalkTo(s->transform().position(), 0.5f, 15, handing)) return false;
                         me.pilot().RunUntil([&] { return CarriedSushi(me) == 0 || !s || s->CanReceiveAmount() <= 0; },
                                             5);
                         return CarriedSushi(me) < before;
                       }});
    }
  }
  if (carried->maxStackSize >= 1 && carried->GetAllItemCount() >= carried->maxStackSize) return;
  for (ItemSource* tray : me.lookup().All<ItemSource>()) {
    if (!tray->gameObject().activeInHierarchy() || tray->onlyForBots || tray->GetReadyCount() == 0) continue;
    const Item* top = tray->PeekItem(-1);
    if (!top || !IsSushi(top->itemType)) continue;
    Ref<ItemSource> s(tray);
    const Vec3 front = tray->transform().position() + Vec3{0, 0, -kLeanIn};
    tasks.push_back(
        {Key("sushi", *tray), front, kFetch, [&me, s, front] {
           Stacker* c = me.carried();
           const int before = c ? c->GetAllItemCount() : 0;
           const auto taking = [&] { return c && c->GetAllItemCount() > before; };
           if (!s || (!me.WalkTo(front, 0.25f, 15, taking) && !me.WalkTo(s->transform().position(), 0.6f, 8, taking)))
             return false;
           me.pilot().Drag({0, 1}, 0.2);
           me.pilot().RunUntil([&] { return !s || s->GetReadyCount() == 0 || (c && c->IsFull()); }, 4);
           return c && c->GetAllItemCount() > before;
         }});
  }
}

}  // namespace

void AddSushiBehaviours(Autoplayer& player) { player.behaviours().push_back({"sushi belts", OfferBelts}); }

}  // namespace ps
