#pragma once
// Seeds items when a restaurant starts: below a level it reserves some seats and leaves one item on each,
// and every table that announces itself adds one item at the next of a list of fill points.
#include <vector>

#include "floor/add_initial_items.h"
#include "floor/bot_location.h"
#include "framework/hub.h"

namespace ps {

class ItemManager : public Component {
 public:
  std::vector<Ref<BotLocation>> addInitialItemsOnstart;
  int32_t untilLevel = 1;  // seeding of the seats happens below this level
  std::vector<Ref<AddInitialItems>> addInitialItemsTables;
  int32_t tableItemIndex = 0;  // the next entry of addInitialItemsTables

  void Start() override;
  void AddItemsOnStart();

 private:
  void OnRegisterBotLocation(const HubPayload& payload);
};

}  // namespace ps
