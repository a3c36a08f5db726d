#pragma once
// Objects whose use by the player advances the tutorial. The tutorial registers one callable on each; the
// object runs it when the player (never a bot) uses it.
#include <functional>

namespace ps {

class ITutorialEventSource {
 public:
  virtual ~ITutorialEventSource() = default;
  virtual void AddTutorialEventListener(std::function<void()> listener) = 0;
};

}  // namespace ps
