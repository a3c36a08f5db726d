#pragma once
// What both advert controllers share in listening to the game: their hub reactions, taken up at start and let
// go when the controller goes, the focus that blocks interstitials, and the ads ticket a reward can be paid
// with instead of an advert.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "framework/hub.h"

namespace ps {

class Component;
class World;

class AdsSubscription {
 public:
  using Reaction = std::pair<HubEvent, HubListener>;

  // Listens to each event with its listener, and to focus changes with onFocus (for owner's lifetime).
  void Subscribe(Component& owner, std::vector<Reaction> reactions, std::function<void()> onFocus);
  // Lets the hub events go; nothing when Subscribe was never called.
  void Unsubscribe();

 private:
  std::vector<Reaction> reactions_;
};

// How the focus stands towards interstitials after a change.
enum class BlockingFocusChange { None, Blocked, Released };
// Follows the focus in `blocking` (true while the focus blocks interstitials) and says what the change did.
BlockingFocusChange FollowBlockingFocus(bool& blocking);

// Pays a reward with one of the `held` ads tickets, when there is one: the ticket count drops, the callback
// hears success and the game runs on. False when no ticket is held and an advert must be shown.
bool SpendAdsTicket(World& world, int32_t held, const std::function<void(bool success)>& callback);

}  // namespace ps
