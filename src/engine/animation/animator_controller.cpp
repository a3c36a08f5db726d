/*
 * Linear searches that turn a state or parameter name into its index in the controller's vectors;
 * among duplicate names the lowest index wins.
 */
#include "engine/animation/animator_controller.h"

namespace ps {

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

}  // namespace ps
