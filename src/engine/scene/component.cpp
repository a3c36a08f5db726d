/*
 * Passes a component's requests on to its owning object and that object's world.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // There is no owner until GameObject::Attach, so a constructor may disable the component without
  // notifying anyone.
  if (owner_) owner_->world().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // On refusal the by-value Routine destroys its frame unrun.
  if (!IsAlive() || destroyPending_ || !owner_->activeInHierarchy()) return {};
  return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { world().routines().Stop(handle); }

void Component::StopAllRoutines() { world().routines().StopAll(*this); }

}  // namespace ps
