/*
 * Keeps one sender for the whole program, empty until set, and drops texts sent while it is empty.
 */
#include "floor/buy_event.h"

#include <utility>

namespace ps::BuyEvent {
namespace {
Sender& Current() {
  static Sender sender;
  return sender;
}
}  // namespace

void SetSender(Sender sender) { Current() = std::move(sender); }
bool HasSender() { return static_cast<bool>(Current()); }
void Send(const std::string& text) {
  if (Current()) Current()(text);
}

}  // namespace ps::BuyEvent
