#pragma once
// What the game asks of the device it runs on: the application's version text and the system's browser. The
// host fills both in; without one (tests, headless runs) the version is empty and no page opens.
#include <functional>
#include <string>

#include "engine/scene/world.h"

namespace ps {

class AppPlatform final : public WorldService {
 public:
  explicit AppPlatform(World& world) : WorldService(world) {}

  std::string version;
  // Opens an address in the system's browser; answers whether the system took it.
  std::function<bool(const std::string& address)> browser;

  // Only web pages are opened: an address that is not http or https is refused with an error, so that an asset
  // cannot start another program. Answers whether the page was handed to the browser.
  bool OpenWebPage(const std::string& address);
  static bool IsWebAddress(const std::string& address);
};

}  // namespace ps
