#pragma once
// What the floor asks of the publisher facade: buy events of pads and rooms ("juice-Upgrade-2",
// "kitchen-Unlock") and whether a rewarded advert can be shown. The facade installs both when it starts; without
// it nothing is sent, nothing is logged, and no advert counts as ready. The floor never includes the facade.
#include <functional>
#include <string>

namespace ps::PublisherLink {

using BuyEventSender = std::function<void(const std::string& text)>;
using RewardedReadyQuery = std::function<bool()>;

void SetBuyEventSender(BuyEventSender sender);
void SendBuyEvent(const std::string& text);
void SetRewardedReadyQuery(RewardedReadyQuery query);
bool IsRewardedReady();

}  // namespace ps::PublisherLink
