#pragma once
// The buy events of pads and rooms ("juice-Upgrade-2", "kitchen-Unlock"). They go to the publisher facade when
// one is running; without one nothing is sent and nothing is logged.
#include <functional>
#include <string>

namespace ps::BuyEvent {

using Sender = std::function<void(const std::string& text)>;

// Set by the publisher facade while it lives; an empty sender means no facade.
void SetSender(Sender sender);
bool HasSender();
void Send(const std::string& text);

}  // namespace ps::BuyEvent
