#pragma once
// The event hub: components that never hold references to each other raise and hear events through it.
// Its lists are process-wide and are replaced whenever a scene's Hub component is created, which drops every
// earlier subscription. Emission is synchronous, in subscription order, over the live list; a listener that
// changes the list of the event being raised ends the emission with an error thrown to the raiser.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/hub_event.h"
#include "progression/boost_type.h"

namespace ps {

// Nothing, a bool, a 32-bit or 64-bit integer, a boost kind, or a game object (camera, seat, room, customer).
using HubPayload = std::variant<std::monostate, bool, int32_t, int64_t, BoostType, Ref<Object>>;

// Reads a payload as the kind its event carries; a missing or different kind reads as the default. The two integer
// widths read as each other (the narrower one saturating), so an amount raised as a plain int literal is never
// heard as 0: a money total read as 0 would be stored as the player's money.
template <class T>
T PayloadAs(const HubPayload& p) {
  if (const T* v = std::get_if<T>(&p)) return *v;
  if constexpr (std::is_same_v<T, int64_t>) {
    if (const int32_t* v = std::get_if<int32_t>(&p)) return *v;
  } else if constexpr (std::is_same_v<T, int32_t>) {
    if (const int64_t* v = std::get_if<int64_t>(&p))
      return static_cast<int32_t>(std::clamp<int64_t>(*v, INT32_MIN, INT32_MAX));
  }
  return T{};
}
// The object of a payload as a T, or nullptr.
template <class T>
T* PayloadObject(const HubPayload& p) {
  if (const Ref<Object>* r = std::get_if<Ref<Object>>(&p)) return dynamic_cast<T*>(r->Get());
  return nullptr;
}

// A listener: a method on a target object, or a free callable with a key of the caller's choosing.
// Two listeners are equal when they name the same method on the same target.
class HubListener {
 public:
  using Fn = std::function<void(const HubPayload&)>;
  template <class T>
  HubListener(T* target, void (T::*method)(const HubPayload&))
      : target_(target), call_([target, method](const HubPayload& p) { (target->*method)(p); }) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_, &method, sizeof(method));
  }
  template <class T>
  HubListener(T* target, void (T::*method)())
      : target_(target), call_([target, method](const HubPayload&) { (target->*method)(); }) {
    static_assert(sizeof(method) <= sizeof(methodKey_));
    std::memcpy(methodKey_, &method, sizeof(method));
    methodKey_[sizeof(methodKey_) - 1] = 1;  // differs from the payload-taking form
  }
  // A callable owned by target (may be null), told apart by key.
  HubListener(Object* target, uintptr_t key, Fn fn) : target_(target), call_(std::move(fn)) {
    std::memcpy(methodKey_, &key, sizeof(key));
    methodKey_[sizeof(methodKey_) - 1] = 2;
  }

  bool operator==(const HubListener& other) const {
    return target_.Identity() == other.target_.Identity() &&
           std::memcmp(methodKey_, other.methodKey_, sizeof(methodKey_)) == 0;
  }
  // Listeners whose target has been destroyed are skipped.
  bool Alive() const { return target_.Identity() == nullptr || static_cast<bool>(target_); }
  void operator()(const HubPayload& p) const { call_(p); }

 private:
  Ref<Object> target_;
  unsigned char methodKey_[24] = {};
  Fn call_;
};

// An ordered list of listeners walked live: a listener that changes the list being walked ends the walk
// with an error thrown to the raiser.
class ListenerList {
 public:
  void Add(HubListener listener);
  // Removes the first equal listener; nothing when there is none.
  void Remove(const HubListener& listener);
  void Emit(const HubPayload& payload);
  size_t size() const { return items_.size(); }
  void Clear();

 private:
  std::vector<HubListener> items_;
  uint64_t version_ = 0;
};

class Hub : public Component {
 public:
  // Creating a hub replaces every list with an empty one.
  void Awake() override;
  int ExecutionOrder() const override { return -1000; }

  static void on(HubEvent e, HubListener listener);
  static void off(HubEvent e, const HubListener& listener);
  static void emit(HubEvent e) { emit(e, HubPayload{}); }
  static void emit(HubEvent e, const HubPayload& payload);
  static void on(const std::string& name, HubListener listener);
  static void off(const std::string& name, const HubListener& listener);
  static void emit(const std::string& name, const HubPayload& payload = {});

  static size_t ListenerCount(HubEvent e);
  // Empties the tables as if no hub had been created in this process.
  static void ResetForTests();
};

}  // namespace ps
