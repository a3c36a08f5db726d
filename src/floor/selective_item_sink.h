#pragma once
// A sink that takes the kinds of a white list and never those of a black list; with an empty white list it
// takes every kind that is not black-listed, unless told otherwise.
#include <vector>

#include "floor/item_sink.h"

namespace ps {

class SelectiveItemSink : public ItemSink {
 public:
  std::vector<ItemType> whiteList;
  std::vector<ItemType> blackList;
  bool allowAllIfWhiteListEmpty = true;

  bool CanReceiveItemType(ItemType type) override;
};

}  // namespace ps
