/*
 * Hands a page address to the host's browser callback after checking its scheme, and reports false
 * when the address is refused or no browser is set.
 */
#include "framework/app_platform.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace ps {

bool AppPlatform::IsWebAddress(const std::string& address) {
  std::string lower = address;
  // The unsigned char parameter matters: std::tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const std::string_view scheme : {"https://", "http://"})
    if (lower.size() > scheme.size() && lower.starts_with(scheme)) return true;
  return false;
}

bool AppPlatform::OpenWebPage(const std::string& address) {
  if (!IsWebAddress(address)) {
    LogError("AppPlatform: \"{}\" is not a web address", address);
    return false;
  }
  if (!browser) {
    LogInfo("AppPlatform: no browser to open {}", address);
    return false;
  }
  return browser(address);
}

}  // namespace ps
