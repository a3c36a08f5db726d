/*
 * Registers the settings object on Awake, so that Instance() can find it.
 */
#include "actors/buffet_staff_manager.h"

namespace ps {

void BuffetStaffManager::Awake() { RegisterInstance(); }

}  // namespace ps
