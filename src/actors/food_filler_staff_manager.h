#pragma once
// The food fillers' job board: the counters they restock, in turn (narrowed to a bot's area where the area
// prioritizer gives it one), where each counter's food comes from, and the point where a new filler first
// gathers. Food comes from the cooking stations of the shared board, or, with `customSources`, from the
// board's own sources and fields.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "floor/item_type.h"
#include "framework/singleton.h"

namespace ps {

class GrowSource;
class ItemSink;
class ItemSource;
class StaffBase;
class Transform;
struct Template;

class FoodFillerStaffManager : public SingletonBehavior<FoodFillerStaffManager> {
 public:
  static constexpr int kSinkDraws = 20;

  std::vector<Ref<ItemSink>> foodSinks;
  int foodSinkIndex = 0;
  Ref<Transform> buffetFillerCheckPoint;
  bool customSources = false;
  std::vector<Ref<ItemSource>> foodSources;
  std::vector<Ref<GrowSource>> growSources;

  void Awake() override;

  // The next active counter, at most 20 draws; the 20th is answered active or not, with an error. None only
  // for an empty list.
  ItemSink* GetNextFoodSink(StaffBase& staff);
  // Where food of the kind is fetched: the first source or station making it, active or not.
  ItemSource* GetNextFoodSource(ItemType itemType);

 private:
  ItemType KindOf(const Template& itemTemplate);
  // By the template held in a place and its name: each place's template is probed once.
  std::map<std::pair<const Template*, std::string>, ItemType> kinds_;
};

}  // namespace ps
