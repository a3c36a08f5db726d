/*
 * Keeps a pile as two lists, items landed and items on their way. AddItemToStack books the height
 * of an arrival and picks its animation; AddToStack later moves it to the landed list, directly or
 * through a Flight shared by the tween callbacks. Removal takes landed items only. Since an item
 * can be destroyed while it is listed, adding, removing and counting begin with DropDestroyed,
 * which prunes dead references and corrects the height. Sizes are in world units, and
 * stackLocalScale turns them into the root's local space.
 */
#include "floor/item_stack.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "framework/util.h"

namespace ps {

namespace {
constexpr float kRelaySeconds = 0.3f;
constexpr float kLiftSeconds = 0.2f;
constexpr float kDropSeconds = 0.3f;
constexpr float kMinLiftHeight = 3;  // items are lifted at least this high before they drop
constexpr float kFlightSeconds = 0.5f;
constexpr float kBezierRotateSeconds = 0.3f;
constexpr float kBezierRise = 3;        // control point this far above the start
constexpr float kBezierScatter = 0.3f;  // and this far off in a random direction

// A root scaled by 2 gives 0.5; zero, infinity and NaN give 1 instead of a useless factor.
float SafeInverse(float x) { return x != 0 && std::isfinite(x) ? 1.0f / x : 1.0f; }
}  // namespace

// One arrival's state, shared by the callbacks of its animation. The tweens of an arrival are made before the
// sequence that holds them: the tween engine frees a sequence together with its parts at teardown, and must
// meet the parts first.
struct ItemStack::Flight {
  // Stack and item may each disappear while the animation runs, so the callbacks test both
  // references before using them.
  Ref<ItemStack> stack;
  Ref<Item> item;
  int index = -1;
  // True when other items were already on their way at the start; they may have changed the pile
  // by the time this one lands.
  bool notFirstIncoming = false;
  Action onAdded;
  bool landed = false;
  Vec3 start{0};
  Vec3 pileSpot{0};  // the random-pile spot, drawn once per arrival

  void Land() {
    if (landed) return;
    // Set before the call because the caller's callback may remove the item again, and Release
    // then kills tweens on it. The flag also keeps a kill that follows completion from listing the
    // item twice.
    landed = true;
    if (stack && item) stack->AddToStack(*item, index, notFirstIncoming, onAdded);
  }
};

// The scale is taken once, from the x axis alone, so the root is treated as uniformly scaled.
ItemStack::ItemStack(Transform& root, ItemStackType type, ItemStackTransformType transferType, bool singleType)
    : stackRoot(root),
      itemStackTransformType(transferType),
      itemStackType(type),
      singleTypeOnly(singleType),
      stackLocalScale(SafeInverse(root.lossyScale().x)),
      world_(&root.gameObject().world()) {}

World& ItemStack::world() const { return *world_; }

// An index below 0 means the top. The item is on the incoming list before any animation starts, so
// it takes up room from this moment on.
void ItemStack::AddItemToStack(Item& item, int index, bool teleport, Action onAddedCallback) {
  DropDestroyed();
  // Opens the gap ahead of the landing: items from index upward move up by the height of the
  // newcomer.
  if (index >= 0 && itemStackType == ItemStackType::VerticalStack) OrganizeVerticalStack(kNoSkip, index, item.size.y);
  // Must be read before the item joins the list, or it would be true for every arrival.
  const bool notFirstIncoming = !incomingItems_.empty();
  incomingItems_.emplace_back(item);
  const float heightBefore = currentStackHeight;
  AddToStackHeight(item);
  // In a vertical pile the rise is the item's height; in the others it is only what exceeds the
  // tallest so far, so 0.4 added to a height of 1 gives 0.
  const float rise = currentStackHeight - heightBefore;
  heights_.emplace_back(&item, rise);
  currentStackHeight = heightBefore;  // slots and the lift are taken at the height before this item

  const ItemStackTransformType type = teleport ? ItemStackTransformType::Teleport : itemStackTransformType;
  Transform& t = item.transform();
  Transform& root = stackRoot.Checked();
  const Vec3 pileSpot = PileSpot(item);
  switch (type) {
    // The item is only listed; its parent and pose stay as they are.
    case ItemStackTransformType::None:
      AddToStack(item, index, notFirstIncoming, onAddedCallback);
      break;
    case ItemStackTransformType::Teleport:
      t.SetParent(&root, true);
      t.SetLocalPosition(itemStackType == ItemStackType::RandomPile
                             ? pileSpot
                             : GetLocalPositionInStack(item, stackLocalScale, currentStackHeight, index));
      t.SetLocalEulerAngles(item.carryRotation);
      AddToStack(item, index, notFirstIncoming, onAddedCallback);
      break;
    // The slot is fixed here once, whereas the Linear and BezierJump flights work out their target
    // anew on each update.
    case ItemStackTransformType::LiftAndDrop: {
      t.SetParent(&root, true);
      const Vec3 slot = itemStackType == ItemStackType::RandomPile
                            ? pileSpot
                            : GetLocalPositionInStack(item, stackLocalScale, currentStackHeight, index);
      StartLiftAndDrop(item, slot, index, notFirstIncoming, std::move(onAddedCallback));
      break;
    }
    case ItemStackTransformType::Linear:
      StartLinear(item, index, notFirstIncoming, std::move(onAddedCallback));
      break;
    case ItemStackTransformType::BezierJump:
      StartBezierJump(item, index, notFirstIncoming, std::move(onAddedCallback));
      break;
  }
  // Booked while the item may still be in the air, so the next drop aims above it: at height 0.8
  // an item of 0.3 gets the slot at 0.8, and the one after it 1.1.
  currentStackHeight += rise;
}

// Raises the item above the pile in 0.2 seconds, then drops and turns it together in 0.3, all in
// the root's local space, so a moving root carries the animation along.
void ItemStack::StartLiftAndDrop(Item& item, const Vec3& slot, int index, bool notFirstIncoming, Action onAdded) {
  auto flight = std::make_shared<Flight>(Flight{this, item, index, notFirstIncoming, std::move(onAdded)});
  auto& tweens = world().Get<Tweens>();
  Transform& t = item.transform();
  // For an item 0.4 high, a pile of 0.5 gives max(1.5, 3) + 0.4 = 3.4, and a pile of 4 gives 5.4.
  const float lift = std::max(currentStackHeight + 1, kMinLiftHeight) + item.size.y;
  Tween& rise = tweens.LocalMove(t, Vec3{0, 1, 0} * stackLocalScale * lift, kLiftSeconds).SetEase(Ease::OutSine);
  Tween& drop = tweens.LocalMove(t, slot, kDropSeconds).SetEase(Ease::InSine);
  Tween& turn = tweens.LocalRotate(t, item.carryRotation, kDropSeconds);
  Sequence& s = tweens.NewSequence();
  s.Append(rise).Append(drop).Join(turn);
  s.SetLink(item.gameObject());
  // Landing hangs on the kill callback alone, so an arrival that is cut short is still listed.
  s.OnKill([flight] {
    if (flight->item) flight->item->PunchScale();
    flight->Land();
  });
}

// Flies in a straight line through world space, detached from any parent, and joins the root only
// at the end.
void ItemStack::StartLinear(Item& item, int index, bool notFirstIncoming, Action onAdded) {
  auto flight = std::make_shared<Flight>(Flight{this, item, index, notFirstIncoming, std::move(onAdded)});
  flight->pileSpot = PileSpot(item);
  auto& tweens = world().Get<Tweens>();
  Transform& t = item.transform();
  t.SetParent(nullptr, true);
  flight->start = t.position();
  const Quat endRotation = EulerDegrees(item.carryRotation) * stackRoot->rotation();
  Tween& move = tweens.Float(0, 1, kFlightSeconds, [flight](float v) {
    if (!flight->stack || !flight->item) return;
    // Worked out anew on each update, so the item follows a root that moves and a pile that grows
    // during the flight.
    const Vec3 target = flight->stack->TargetInWorld(*flight->item, flight->index, flight->pileSpot);
    flight->item->transform().SetPosition(flight->start + Clamp01(v) * (target - flight->start));
  });
  move.SetEase(Ease::Linear);
  Tween& turn = tweens.Rotate(t, endRotation, kFlightSeconds);
  Sequence& s = tweens.NewSequence();
  s.Append(move).Join(turn);
  s.SetLink(item.gameObject());
  s.OnComplete([flight] {
    if (!flight->stack || !flight->item) return;
    Transform& it = flight->item->transform();
    it.SetParent(flight->stack->stackRoot.Get(), true);
    // A hidden pile switches the item off in AddToStack, so it needs no final slot.
    if (flight->stack->itemStackType != ItemStackType::Hidden)
      it.SetLocalPosition(flight->stack->FinalSlot(*flight->item, flight->index, flight->pileSpot));
    flight->Land();
  });
  // Covers a flight that ends early: the item is parented and listed where it is, without the
  // final slot. After a normal completion the parent already matches and Land does nothing.
  s.OnKill([flight] {
    if (!flight->stack || !flight->item) return;
    Transform& it = flight->item->transform();
    if (it.parent() != flight->stack->stackRoot.Get()) it.SetParent(flight->stack->stackRoot.Get(), true);
    flight->Land();
  });
}

// Parents the item at once, yet drives its world position along a curve, so the updates override
// what the root's own motion adds.
void ItemStack::StartBezierJump(Item& item, int index, bool notFirstIncoming, Action onAdded) {
  auto flight = std::make_shared<Flight>(Flight{this, item, index, notFirstIncoming, std::move(onAdded)});
  flight->pileSpot = PileSpot(item);
  auto& tweens = world().Get<Tweens>();
  Transform& t = item.transform();
  t.SetParent(stackRoot.Get(), true);
  flight->start = t.position();
  // The control point is handed over as an offset, here 3 up with a scatter of at most 0.3 in any
  // direction.
  const Vec3 control = Vec3{0, kBezierRise, 0} + world().random().InsideUnitSphere() * kBezierScatter;
  Tween& jump = tweens.Float(0, 1, kFlightSeconds, [flight, control](float v) {
    if (!flight->stack || !flight->item) return;
    const Vec3 target = flight->stack->TargetInWorld(*flight->item, flight->index, flight->pileSpot);
    flight->item->transform().SetPosition(Util::GetBezierPosition(flight->start, target, control, v));
  });
  jump.SetEase(Ease::OutSine);
  Tween& turn = tweens.LocalRotate(t, item.carryRotation, kBezierRotateSeconds);
  Sequence& s = tweens.NewSequence();
  s.Append(jump).Join(turn);
  s.SetLink(item.gameObject());
  s.OnComplete([flight] {
    if (!flight->stack || !flight->item) return;
    if (flight->stack->itemStackType != ItemStackType::Hidden)
      flight->item->transform().SetLocalPosition(
          flight->stack->FinalSlot(*flight->item, flight->index, flight->pileSpot));
    // Land runs the caller's callback, which may destroy the item, so the reference is tested
    // again before the punch.
    Ref<Item> item = flight->item;
    flight->Land();
    if (item) item->PunchScale();
  });
  s.OnKill([flight] { flight->Land(); });
}

// A random pile draws its spot here and the flight keeps it; drawing anew on each update would
// make the target jump about.
Vec3 ItemStack::PileSpot(const Item& item) {
  if (itemStackType != ItemStackType::RandomPile) return Vec3{0};
  return GetLocalPositionInStack(item, 1, 0, -1);
}

// Uses scale 1 because only the root's position and rotation are applied, and sizes are already in
// world units.
Vec3 ItemStack::TargetInWorld(const Item& item, int index, const Vec3& pileSpot) {
  const Transform& root = stackRoot.Checked();
  const Vec3 local = itemStackType == ItemStackType::RandomPile
                         ? pileSpot
                         : GetLocalPositionInStack(item, 1, GetItemPositionY(item), index);
  return root.position() + root.rotation() * local;
}

Vec3 ItemStack::FinalSlot(const Item& item, int index, const Vec3& pileSpot) {
  if (itemStackType == ItemStackType::RandomPile) return pileSpot;
  return GetLocalPositionInStack(item, stackLocalScale, GetItemPositionY(item), index);
}

// Turns an arrival into a landed item. The callback runs last, when the item is off the incoming
// list and can already be removed.
void ItemStack::AddToStack(Item& item, int index, bool notFirstIncoming, const Action& onAddedCallback) {
  DropDestroyed();
  if (index < 0) {
    itemsInStack_.emplace_back(item);
  } else {
    // The pile may have shrunk during the flight, so an index past the end is clamped to the top.
    const size_t at = std::min(static_cast<size_t>(index), itemsInStack_.size());
    itemsInStack_.insert(itemsInStack_.begin() + static_cast<std::ptrdiff_t>(at), Ref<Item>(item));
    // The landing item is still on the incoming list here, so a size above 1 means that another is
    // on its way. The newcomer is skipped because its own slot is already set.
    if (itemStackType == ItemStackType::VerticalStack && (incomingItems_.size() > 1 || notFirstIncoming))
      OrganizeVerticalStack(static_cast<int>(at), kNoOffset, 0);
  }
  std::erase_if(incomingItems_, [&](const Ref<Item>& r) { return r.Is(&item); });
  if (itemStackType == ItemStackType::Hidden) item.gameObject().SetActive(false);
  if (onAddedCallback) onAddedCallback();
}

Item* ItemStack::RemoveItemFromStack(int index) {
  DropDestroyed();
  if (itemsInStack_.empty()) {
    LogWarning("ItemStack: no items to remvoe");
    return nullptr;
  }
  const int count = static_cast<int>(itemsInStack_.size());
  // Any index outside the pile means the top item, unlike PeekItemFromStack, which returns nullptr
  // for one past the top.
  if (index < 0 || index >= count) index = count - 1;
  Item* item = itemsInStack_[static_cast<size_t>(index)].Get();
  itemsInStack_.erase(itemsInStack_.begin() + index);
  Forget(item);
  Release(*item);
  if (itemStackTransformType == ItemStackTransformType::None) return item;
  switch (itemStackType) {
    case ItemStackType::VerticalStack:
      // Runs after the item has left the list, so those above it slide down into the gap.
      OrganizeVerticalStack(kNoSkip, kNoOffset, 0);
      currentStackHeight = std::max(0.0f, currentStackHeight - item->size.y);
      break;
    case ItemStackType::Hidden:
      item->gameObject().SetActive(true);
      break;
    case ItemStackType::RandomPile:
      break;
  }
  return item;
}

Item* ItemStack::RemoveItemFromStack(ItemType itemType, bool fromBottom) {
  DropDestroyed();
  const int count = static_cast<int>(itemsInStack_.size());
  for (int k = 0; k < count; ++k) {
    // With 3 items, fromBottom visits 0, 1, 2; otherwise the order is 2, 1, 0, so the topmost
    // match wins.
    const int i = fromBottom ? k : count - 1 - k;
    if (itemsInStack_[static_cast<size_t>(i)]->itemType == itemType) return RemoveItemFromStack(i);
  }
  return nullptr;
}

// Takes the landed items from bottom to top; arrivals still in flight stay on the incoming list.
std::vector<Item*> ItemStack::RemoveAllItemsFromStack() {
  DropDestroyed();
  std::vector<Item*> out;
  for (const Ref<Item>& r : itemsInStack_) {
    out.push_back(r.Get());
    Forget(r.Get());
    Release(*r);
  }
  itemsInStack_.clear();
  currentStackHeight = 0;
  if (itemStackType == ItemStackType::Hidden)
    for (Item* item : out) item->gameObject().SetActive(true);
  return out;
}

Item* ItemStack::PeekItemFromStack(int index) {
  DropDestroyed();
  const int count = static_cast<int>(itemsInStack_.size());
  if (count == 0 || index >= count) {
    LogWarning("ItemStack: no item to peek at {} of {}", index, count);
    return nullptr;
  }
  return itemsInStack_[static_cast<size_t>(index < 0 ? count - 1 : index)].Get();
}

bool ItemStack::ContainsType(ItemType type, bool includeIncoming) { return CountType(type, includeIncoming) > 0; }

int ItemStack::CountType(ItemType type, bool includeIncoming) {
  DropDestroyed();
  // Dereferencing is allowed because DropDestroyed has just removed dead references. The
  // comparison is exact, so ItemType::Any matches only items of that very kind.
  const auto matches = [type](const Ref<Item>& r) { return r->itemType == type; };
  auto n = std::count_if(itemsInStack_.begin(), itemsInStack_.end(), matches);
  if (includeIncoming) n += std::count_if(incomingItems_.begin(), incomingItems_.end(), matches);
  return static_cast<int>(n);
}

int ItemStack::GetReadyItemCount() {
  DropDestroyed();
  return static_cast<int>(itemsInStack_.size());
}

int ItemStack::GetAllItemCount() {
  DropDestroyed();
  return static_cast<int>(itemsInStack_.size() + incomingItems_.size());
}

// Returns the live list, not a copy, so a caller must not keep iterating over it across an add or
// a remove.
const std::vector<Ref<Item>>& ItemStack::GetItems() {
  DropDestroyed();
  return itemsInStack_;
}

const std::vector<Ref<Item>>& ItemStack::GetIncomingItems() {
  DropDestroyed();
  return incomingItems_;
}

// Sums the landed items below this one. Over items of 0.4 and 0.3, the second gets 0.4, while an
// item still in flight is not found and gets the full 0.7.
float ItemStack::GetItemPositionY(const Item& item) {
  if (itemStackType != ItemStackType::VerticalStack) return 0;
  float y = 0;
  for (const Ref<Item>& r : itemsInStack_) {
    const Item* landed = r.Get();
    if (landed == &item) break;
    if (landed) y += landed->size.y;
  }
  return y;
}

Vec3 ItemStack::GetLocalPositionInStack(const Item& item, float scale, float height, int index) {
  switch (itemStackType) {
    case ItemStackType::RandomPile: {
      const Vec2 p = world().random().InsideUnitCircle();
      // Scatters within a circle on the floor whose radius is the largest side: a size of 0.2,
      // 0.1, 0.6 gives 0.6.
      const float m = std::max({item.size.x, item.size.y, item.size.z});
      return {p.x * m, 0, p.y * m};
    }
    case ItemStackType::VerticalStack: {
      float h = height;
      // An inserted item is placed by the average height: 3 items making 1.2 put index 1 at 0.4.
      // The test for an empty list avoids a division by zero.
      if (index >= 0 && !itemsInStack_.empty())
        h = height / static_cast<float>(itemsInStack_.size()) * static_cast<float>(index);
      return {0, h * scale, 0};
    }
    case ItemStackType::Hidden:
      break;
  }
  return Vec3{0};
}

void ItemStack::OrganizeVerticalStack(int indexToSkip, int indexToOffset, float indexOffsetHeight) {
  auto& tweens = world().Get<Tweens>();
  float s = 0;
  for (int i = 0; i < static_cast<int>(itemsInStack_.size()); ++i) {
    Item* item = itemsInStack_[static_cast<size_t>(i)].Get();
    if (!item) continue;
    if (i != indexToSkip) {
      Vec3 to{0, s * stackLocalScale, 0};
      if (i >= indexToOffset) to.y += indexOffsetHeight;
      tweens.Kill(item->transform());  // a newer re-lay replaces the one still running
      tweens.LocalMove(item->transform(), to, kRelaySeconds);
    }
    // A skipped item still adds its height, or those above would sink into it.
    s += item->size.y;
  }
}

void ItemStack::AddToStackHeight(const Item& item) {
  if (itemStackType == ItemStackType::VerticalStack)
    currentStackHeight += item.size.y;
  else
    currentStackHeight = std::max(currentStackHeight, item.size.y);
}

// A re-lay move still running on an item that leaves would fight the next pile's arrival.
void ItemStack::Release(Item& item) { world().Get<Tweens>().Kill(item.transform()); }

// Compares addresses without dereferencing them, so it also works for an item that no longer
// exists.
void ItemStack::Forget(const Item* item) {
  std::erase_if(heights_, [item](const auto& h) { return h.first == item; });
}

// Does nothing unless a listed item has died, which keeps it cheap enough to open nearly every
// call.
void ItemStack::DropDestroyed() {
  const auto dead = [](const Ref<Item>& r) { return !r; };
  const bool landedDied = std::any_of(itemsInStack_.begin(), itemsInStack_.end(), dead);
  const bool anyDied = landedDied || std::any_of(incomingItems_.begin(), incomingItems_.end(), dead);
  if (!anyDied) return;
  const bool pile =
      itemStackType == ItemStackType::VerticalStack && itemStackTransformType != ItemStackTransformType::None;
  for (const auto* list : {&itemsInStack_, &incomingItems_})
    for (const Ref<Item>& r : *list) {
      if (r) continue;
      // The size of a destroyed item can no longer be read, so the height noted on its arrival is
      // subtracted instead.
      for (const auto& [who, height] : heights_)
        if (who == r.Identity() && pile) currentStackHeight = std::max(0.0f, currentStackHeight - height);
      Forget(r.Identity());
    }
  std::erase_if(itemsInStack_, dead);
  std::erase_if(incomingItems_, dead);
  // Only a landed item leaves a gap to close; a lost arrival had no place in the pile yet.
  if (landedDied && itemStackType == ItemStackType::VerticalStack) OrganizeVerticalStack(kNoSkip, kNoOffset, 0);
}

}  // namespace ps
