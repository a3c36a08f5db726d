#pragma once
// The floor's one way to ask for a rewarded advert. The advert system installs its handler when it starts;
// without one (a scene started on its own, a test) the reward is granted at once, as the advert system does
// when no publisher is present.
#include <functional>
#include <string>

namespace ps::RewardedRequest {

using Callback = std::function<void(bool rewarded)>;
using Handler = std::function<void(const std::string& placement, Callback callback)>;

void SetHandler(Handler handler);
// Calls back with whether the reward was earned; callers grant only on true.
void Use(const std::string& placement, Callback callback);

}  // namespace ps::RewardedRequest
