#pragma once
// The current state of an actor and the handler that starts each state's routine. The handler runs on every
// SetState, also when the state does not change; the initial state never reaches it.
#include <functional>

namespace ps {

template <class E>
class StateMachine {
 public:
  using Handler = std::function<void(E)>;
  explicit StateMachine(E initial) : currentState_(initial) {}

  void SetState(E state) {
    currentState_ = state;
    if (OnChange) OnChange(state);
  }
  E GetState() const { return currentState_; }

  // Assigned once by the actor; assignment replaces.
  Handler OnChange;

 private:
  E currentState_;
};

}  // namespace ps
