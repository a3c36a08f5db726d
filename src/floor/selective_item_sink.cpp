/*
 * Decides by list whether a kind may enter; the black list is checked first, so a kind on both
 * lists is refused.
 */
#include "floor/selective_item_sink.h"

#include <algorithm>

namespace ps {

bool SelectiveItemSink::CanReceiveItemType(ItemType type) {
  const auto holds = [type](const std::vector<ItemType>& list) {
    return std::find(list.begin(), list.end(), type) != list.end();
  };
  if (holds(blackList)) return false;
  if (holds(whiteList)) return true;
  return whiteList.empty() && allowAllIfWhiteListEmpty;
}

}  // namespace ps
