#pragma once
// A pile of items: the landed ones, bottom first, and the ones still flying in. Room is always counted over
// both; only landed items can be taken out. The pile lays its items out (upwards, scattered or hidden),
// animates each arrival and keeps a running height that rises as soon as an item starts to arrive.
//
// An item that is destroyed while it sits in the pile or flies towards it simply drops out of both lists.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "floor/item.h"

namespace ps {

class Transform;
class World;

enum class ItemStackType : int32_t {
  Hidden = 0,         // landed items are switched off and take no place
  VerticalStack = 1,  // piled upwards by their heights
  RandomPile = 2,     // each at a random spot of a small circle around the root
};

enum class ItemStackTransformType : int32_t { None = 0, Teleport = 1, LiftAndDrop = 2, Linear = 3, BezierJump = 4 };

class ItemStack final : public Object {
 public:
  using Action = std::function<void()>;
  static constexpr int kNoOffset = 9999999;  // OrganizeVerticalStack: no item is offset
  static constexpr int kNoSkip = -1;         // OrganizeVerticalStack: no item is skipped

  ItemStack(Transform& root, ItemStackType type, ItemStackTransformType transferType, bool singleTypeOnly);

  float currentStackHeight = 0;  // world units; see AddToStackHeight
  Ref<Transform> stackRoot;
  ItemStackTransformType itemStackTransformType;
  ItemStackType itemStackType;
  bool singleTypeOnly;    // kept for the owner; the pile itself never reads it
  float stackLocalScale;  // 1 / the root's world scale in x when the pile was made

  // Starts an arrival: index -1 on top, 0 or more inserted there; teleport skips the animation. The
  // callback runs when the item has landed.
  void AddItemToStack(Item& item, int index = -1, bool teleport = false, Action onAddedCallback = {});
  // The landing step; the arrival animation calls it.
  void AddToStack(Item& item, int index, bool notFirstIncoming, const Action& onAddedCallback);

  // A landed item taken out, or nullptr (with a warning) when none has landed. An index below 0 or past the
  // top takes the top item.
  Item* RemoveItemFromStack(int index);
  // The first landed item of the kind, searched from the bottom or the top; nullptr when none matches.
  Item* RemoveItemFromStack(ItemType itemType, bool fromBottom);
  std::vector<Item*> RemoveAllItemsFromStack();
  // The landed item at index (below 0: the top one), or nullptr with a warning.
  Item* PeekItemFromStack(int index);

  bool ContainsType(ItemType type, bool includeIncoming);
  int CountType(ItemType type, bool includeIncoming);
  int GetReadyItemCount();
  int GetAllItemCount();
  float GetStackHeight() const { return currentStackHeight; }
  const std::vector<Ref<Item>>& GetItems();
  const std::vector<Ref<Item>>& GetIncomingItems();

  // Layout steps.
  float GetItemPositionY(const Item& item);
  Vec3 GetLocalPositionInStack(const Item& item, float scale, float height, int index);
  void OrganizeVerticalStack(int indexToSkip, int indexToOffset, float indexOffsetHeight);
  void AddToStackHeight(const Item& item);

 private:
  struct Flight;
  void DropDestroyed();
  void Forget(const Item* item);
  void Release(Item& item);
  World& world() const;
  void StartLiftAndDrop(Item& item, const Vec3& slot, int index, bool notFirstIncoming, Action onAdded);
  void StartLinear(Item& item, int index, bool notFirstIncoming, Action onAdded);
  void StartBezierJump(Item& item, int index, bool notFirstIncoming, Action onAdded);
  Vec3 TargetInWorld(const Item& item, int index, const Vec3& pileSpot);
  Vec3 FinalSlot(const Item& item, int index, const Vec3& pileSpot);
  Vec3 PileSpot(const Item& item);

  World* world_;
  std::vector<Ref<Item>> itemsInStack_;
  std::vector<Ref<Item>> incomingItems_;
  // What each item added to the running height, so that a destroyed one can be taken off again.
  std::vector<std::pair<const Item*, float>> heights_;
};

}  // namespace ps
