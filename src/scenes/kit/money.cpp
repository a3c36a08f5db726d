/*
 * Assembles a pile of bills for either pile type and looks after what is left of a gift once it is
 * taken. Build makes the shared parts and fills the pile's fields; the two Place functions choose
 * the type and wrap the work in a batch. GiftLeftovers reads the gift's saved state when it
 * starts: for a gift taken before it switches the leftovers off at once, otherwise it registers a
 * callback that shrinks them after a delay.
 */
#include "scenes/kit/money.h"

#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/world_text.h"
#include "floor/collectable_money_pile.h"
#include "floor/money.h"
#include "floor/money_pile.h"
#include "floor/object_pooler.h"
#include "framework/util.h"
#include "scenes/kit/parts.h"

namespace ps::kit {
namespace {

constexpr float kPalletHeight = 0.12f;

// The pallet, the walk-in trigger, the pool of bills and the block's layout, sized to the bill model.
template <class Pile>
Pile& Build(World& world, const std::string& name, const Spot& at, const std::string& saveId) {
  GameObject& root = Empty(world, name, at);
  const Bounds bill = world.Get<ModelLibrary>().Get("bill").bounds;
  const Vec3 piece = bill.max - bill.min;
  constexpr int kColumns = 3;
  constexpr int kRows = 4;
  constexpr int kLayers = 10;
  const Vec3 block{piece.x * kColumns, 0, piece.z * kRows};
  Material wood;
  wood.color = Color::Hex(0xB98A5A);
  wood.roughness = 0.85f;
  GameObject& pallet = world.CreateObject("Pallet", &root.transform());
  pallet.transform().SetLocalPosition({0, kPalletHeight / 2, 0});
  pallet.AddComponent<MeshRenderer>(MakeMesh(RoundedBox({block.x + 0.12f, kPalletHeight, block.z + 0.12f}, 0.02f, 1)),
                                    wood);
  auto& trigger = root.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  // Reaches 0.3 past the block on each side, and so 0.24 past the pallet, whose own margin is
  // 0.06.
  trigger.size = {block.x + 0.6f, 1.5f, block.z + 0.6f};
  trigger.center = {0, 0.75f, 0};
  GameObject& corner = world.CreateObject("Block", &root.transform());
  corner.transform().SetLocalPosition({0, kPalletHeight, -block.z / 2});  // the block runs along +z, centred in x
  auto& pool = world.CreateObject("Bills", &root.transform()).AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = 24;
  GameObject& label = world.CreateObject("Amount", &root.transform());
  label.transform().SetLocalPosition({0, 1.6f, 0});
  auto& text = label.AddComponent<WorldText>();
  text.size = 0.38f;
  auto& pile = root.AddComponent<Pile>();
  pile.pooler = pool;
  pile.saveDataID = saveId;
  pile.moneyRoot = corner.transform();
  pile.depositLocation = corner.transform();
  // A bill model thinner than 0.02 counts as 0.02, so that layers still rise above each other.
  pile.moneyHeight = std::max(piece.y, 0.02f);
  pile.moneyLength = piece.z;
  pile.moneyWidth = piece.x;
  pile.stackMaxColumns = kColumns;
  pile.stackMaxRows = kRows;
  pile.stackMaxHeight = kLayers;
  // 3 columns by 4 rows by 10 layers: 120 pieces fill the block.
  pile.maxPieces = kColumns * kRows * kLayers;
  pile.collectCollider = trigger;
  pile.amountText = text;
  pile.moneyPickupFeedBack = SoundAndPunch(root, "money", nullptr);
  return pile;
}

}  // namespace

MoneyPile& PlaceMoneyPile(World& world, const Spot& at, const std::string& saveId) {
  world.BeginBatch();
  MoneyPile& pile = Build<MoneyPile>(world, "MoneyPile", at, saveId);
  world.EndBatch();
  return pile;
}

CollectableMoneyPile& PlaceMoneyGift(World& world, const Spot& at, int64_t value, const std::string& saveId) {
  // The batch has to stay open past Build, because `value` and the leftovers are set after their
  // components are added and must be there when those wake.
  world.BeginBatch();
  CollectableMoneyPile& gift = Build<CollectableMoneyPile>(world, "MoneyGift", at, saveId);
  gift.value = value;
  auto& leftovers = gift.gameObject().AddComponent<GiftLeftovers>();
  leftovers.gift = gift;
  // These names must match the children Build creates; a name that isn't found is left out without
  // a word.
  for (const char* part : {"Pallet", "Amount"})
    if (Transform* object = gift.gameObject().transform().Find(part))
      leftovers.leftovers.emplace_back(object->gameObject());
  world.EndBatch();
  return gift;
}

// Runs after the gift's own start, which reads whether it was taken.
void GiftLeftovers::Start() {
  CollectableMoneyPile* pile = gift.Get();
  if (!pile) return;
  if (pile->savedData.collected) {
    for (const Ref<GameObject>& object : leftovers)
      if (object) object->SetActive(false);
    // No callback is needed here, as the gift can't be taken a second time.
    return;
  }
  Ref<GiftLeftovers> self(this);
  // The pile keeps this callback and may outlive the component, so it holds a Ref and looks it up
  // when the gift is taken, then once more when the delay has run out.
  pile->onCollected.push_back([self] {
    if (GiftLeftovers* me = self.Get())
      me->StartRoutine(Util::Schedule(kShrinkDelaySeconds, [self] {
        if (GiftLeftovers* m = self.Get()) m->ShrinkAway();
      }));
  });
}

void GiftLeftovers::ShrinkAway() {
  Tweens& tweens = world().Get<Tweens>();
  for (const Ref<GameObject>& object : leftovers) {
    if (!object) continue;
    // The tween ends long after this loop, so its callback needs a Ref of its own and not the
    // loop's reference.
    Ref<GameObject> o = object;
    tweens.Scale(object->transform(), 0, kShrinkSeconds).SetEase(Ease::InBack).OnComplete([o] {
      if (o) o->SetActive(false);
    });
  }
}

}  // namespace ps::kit
