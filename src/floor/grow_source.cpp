/*
 * Keeps a pile stocked by replacing each item that is taken. Start puts a copy of every placed
 * item on the pile and listens for pick-ups. A pick-up makes a fresh copy, which stays hidden for
 * the spawn delay, grows to size and then joins the pile. The level table supplies both the delay
 * and the pile's capacity.
 */
#include "floor/grow_source.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/item_copy.h"

namespace ps {

void GrowSource::Initialize() {
  if (inited) return;
  inited = true;
  if (stats) stats->Initialize();
}

void GrowSource::Start() {
  if (stats) stats->Initialize();
  if (!HasLevels() || !itemSource) {
    LogError("GrowSource: {} needs a level table and an item source; it stays idle", gameObject().name());
    return;
  }
  SetSource();
  Hub::on(HubEvent::BoostChanged, HubListener(this, &GrowSource::OnBoostChanged));
  for (const Ref<Item>& placed : items) {
    if (!placed) continue;
    if (Item* copy = CrateNewItem(*placed)) itemSource->AddItem(*copy, -1, false);
    // Hidden instead of destroyed, because GetItemType still reads the kind from the placed items.
    placed->gameObject().SetActive(false);
  }
  itemSource->OnItemPickup.Add(this, [this](Item* item) { OnItemPicked(item); });
}

void GrowSource::OnBoostChanged(const HubPayload& payload) {
  FollowMachinesBoost(payload, speedBoost, boostEffect.Get());
}

void GrowSource::SetSource() {
  if (HasLevels() && itemSource) ApplyCapacity(*itemSource, stats->GetSourceCapacity());
}

// With skipStatUpgrade the level is left alone and only the capacity is applied again. At the top
// level nothing happens.
void GrowSource::Upgrade(bool skipStatUpgrade) {
  if (!stats || stats->IsMaxed()) return;
  if (!skipStatUpgrade) stats->Upgrade();
  SetSource();
}

TileInfoUpgradeData GrowSource::GetTileInfo() {
  static const std::vector<ConveyorSourceUpgradeData> kNoRows;
  return FillTileInfo(tileInfoData, stats ? stats->upgradeData : kNoRows, GetCurrentLevel(),
                      [](const ConveyorSourceUpgradeData& r) { return r.itemSpawnDelay; });
}

Item* GrowSource::CrateNewItem(Item& item) {
  Item* copy = SpawnItemCopyAt(world(), itemTemplate, transform().position(), transform().rotation(), &transform());
  if (!copy) {
    LogWarning("GrowSource: the item template of {} is unset or makes no item", gameObject().name());
    return nullptr;
  }
  copy->itemType = item.itemType;
  copy->size = item.size;
  copy->overhang = item.overhang;
  const Transform& from = item.transform();
  Transform& to = copy->transform();
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
  copy->gameObject().SetActive(true);
  return copy;
}

// The taken item stays with its carrier; the copy made here is what regrows.
void GrowSource::OnItemPicked(Item* item) {
  if (!item) return;
  if (Item* copy = CrateNewItem(*item)) HideAndRespawn(*copy);
}

// The base delay is 1 second without stats. The routine belongs to the station, not to the copy,
// which is inactive while it waits.
void GrowSource::HideAndRespawn(Item& copy) {
  copy.gameObject().SetActive(false);
  const float delay = Boosted(stats ? stats->GetSpawnDelay() : 1.0f, speedBoost);
  StartRoutine(Regrow(Ref<Item>(copy), delay));
}

Routine GrowSource::Regrow(Ref<Item> copy, float delay) {
  co_await Seconds(delay);
  if (!copy) co_return;
  copy->gameObject().SetActive(true);
  Transform& shape = copy->transform();
  // Read before the scale is zeroed, as it is the size to grow back to; in the other order the
  // copy would stay at nothing.
  const Vec3 full = shape.localScale();
  shape.SetLocalScale(Vec3{0});
  Ref<ItemSource> into = itemSource;
  Tween& grow = world().Get<Tweens>().Scale(shape, full, kGrowSeconds);
  // The copy joins the pile only when fully grown. Both references are tested because either
  // object may be gone by then.
  grow.SetEase(Ease::OutBack).OnComplete([copy, into] {
    if (copy && into) into->AddItem(*copy, -1, false);
  });
}

ItemType GrowSource::GetItemType() const {
  for (const Ref<Item>& placed : items)
    if (placed) return placed->itemType;
  return ItemType::Any;
}

}  // namespace ps
