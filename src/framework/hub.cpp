/*
 * Routes events to listeners through two process-wide tables, one keyed by event number and one by
 * name. Hub::Awake has to run before a listener is added or a numbered event is raised, because it
 * fills the table that ListOf searches; the named table grows as names are subscribed to. Each
 * list counts its changes, and that count is how Emit notices that a listener altered the list
 * being walked.
 */
#include "framework/hub.h"

#include <stdexcept>

namespace ps {

namespace {

struct HubTables {
  bool created = false;
  std::map<int32_t, ListenerList> callbacks;
  std::map<std::string, ListenerList, std::less<>> callbacksStr;
};

HubTables& Tables() {
  static HubTables tables;
  return tables;
}

// Looks up without inserting, so a number that Awake did not enter, such as 49, throws instead of
// gaining a list.
ListenerList& ListOf(HubEvent e) {
  HubTables& t = Tables();
  if (!t.created) throw std::logic_error("Hub: no hub has been created yet");
  auto it = t.callbacks.find(static_cast<int32_t>(e));
  if (it == t.callbacks.end()) throw std::out_of_range("Hub: unknown event");
  return it->second;
}

}  // namespace

void ListenerList::Add(HubListener listener) {
  items_.push_back(std::move(listener));
  ++version_;
}

void ListenerList::Remove(const HubListener& listener) {
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (*it == listener) {
      items_.erase(it);
      ++version_;
      return;
    }
}

void ListenerList::Emit(const HubPayload& payload) {
  for (size_t i = 0; i < items_.size(); ++i) {
    const uint64_t before = version_;
    // A copy, so that the call stays valid even if the list reallocates under it.
    const HubListener listener = items_[i];
    if (listener.Alive()) listener(payload);
    // The listener has already run by now, but those after it are not called. Going on after a
    // removal at i would skip the one that moved into its place.
    if (version_ != before) throw std::runtime_error("Hub: the listener list changed during the emission");
  }
}

void ListenerList::Clear() {
  items_.clear();
  ++version_;
}

void Hub::Awake() {
  HubTables& t = Tables();
  t.callbacks.clear();
  t.callbacksStr.clear();
  // Indexing creates the empty list: 0 to 52 without 49 gives 52 lists.
  for (int32_t v = 0; v <= kHubEventMax; ++v)
    if (IsHubEvent(v)) t.callbacks[v];
  t.created = true;
}

void Hub::on(HubEvent e, HubListener listener) { ListOf(e).Add(std::move(listener)); }

void Hub::off(HubEvent e, const HubListener& listener) { ListOf(e).Remove(listener); }

void Hub::emit(HubEvent e, const HubPayload& payload) { ListOf(e).Emit(payload); }

void Hub::on(const std::string& name, HubListener listener) {
  HubTables& t = Tables();
  if (!t.created) throw std::logic_error("Hub: no hub has been created yet");
  t.callbacksStr[name].Add(std::move(listener));
}

void Hub::off(const std::string& name, const HubListener& listener) {
  auto& table = Tables().callbacksStr;
  if (auto it = table.find(name); it != table.end()) it->second.Remove(listener);
}

void Hub::emit(const std::string& name, const HubPayload& payload) {
  // A name nobody subscribed to is ignored, and find adds no empty list for it.
  auto& table = Tables().callbacksStr;
  if (auto it = table.find(name); it != table.end()) it->second.Emit(payload);
}

size_t Hub::ListenerCount(HubEvent e) { return ListOf(e).size(); }

void Hub::ResetForTests() {
  HubTables& t = Tables();
  t.callbacks.clear();
  t.callbacksStr.clear();
  t.created = false;
}

}  // namespace ps
