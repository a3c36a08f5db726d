/*
 * Keeps two replaceable callbacks in function-local statics, which are built on first use and so
 * can be installed during any static initialisation; an empty callback is tested before it is
 * called.
 */
#include "floor/publisher_link.h"

#include <utility>

namespace ps::PublisherLink {
namespace {
BuyEventSender& Sender() {
  static BuyEventSender sender;
  return sender;
}
RewardedReadyQuery& Query() {
  static RewardedReadyQuery query;
  return query;
}
}  // namespace

void SetBuyEventSender(BuyEventSender sender) { Sender() = std::move(sender); }
void SendBuyEvent(const std::string& text) {
  if (Sender()) Sender()(text);
}
void SetRewardedReadyQuery(RewardedReadyQuery query) { Query() = std::move(query); }
bool IsRewardedReady() { return Query() && Query()(); }

}  // namespace ps::PublisherLink
