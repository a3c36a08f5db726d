#pragma once
// Something the tutorial watches: it keeps one callback (a later one replaces it) and runs it whenever the
// player, not a bot, uses it.
#include <functional>

namespace ps {

class ITutorialEventSource {
 public:
  virtual ~ITutorialEventSource() = default;
  virtual void AddTutorialEventListener(std::function<void()> callback) = 0;
};

}  // namespace ps
