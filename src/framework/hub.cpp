#include "framework/hub.h"

#include <stdexcept>

namespace ps {

namespace {

struct ListenerList {
  std::vector<HubListener> items;
  uint64_t version = 0;  // grows on every change, so an emission can tell that its list changed
};

struct HubTables {
  bool created = false;
  std::map<int32_t, ListenerList> callbacks;
  std::map<std::string, ListenerList, std::less<>> callbacksStr;
};

HubTables& Tables() {
  static HubTables tables;
  return tables;
}

ListenerList& ListOf(HubEvent e) {
  HubTables& t = Tables();
  if (!t.created) throw std::logic_error("Hub: no hub has been created yet");
  auto it = t.callbacks.find(static_cast<int32_t>(e));
  if (it == t.callbacks.end()) throw std::out_of_range("Hub: unknown event");
  return it->second;
}

void Remove(ListenerList& list, const HubListener& listener) {
  for (auto it = list.items.begin(); it != list.items.end(); ++it)
    if (*it == listener) {
      list.items.erase(it);
      ++list.version;
      return;
    }
}

void Walk(ListenerList& list, const HubPayload& payload) {
  for (size_t i = 0; i < list.items.size(); ++i) {
    const uint64_t before = list.version;
    // A copy, so that the call stays valid even if the list reallocates under it.
    const HubListener listener = list.items[i];
    if (listener.Alive()) listener(payload);
    if (list.version != before) throw std::runtime_error("Hub: the listener list changed during the emission");
  }
}

}  // namespace

void Hub::Awake() {
  HubTables& t = Tables();
  t.callbacks.clear();
  t.callbacksStr.clear();
  for (int32_t v = 0; v <= kHubEventMax; ++v)
    if (IsHubEvent(v)) t.callbacks[v];
  t.created = true;
}

void Hub::on(HubEvent e, HubListener listener) {
  ListenerList& list = ListOf(e);
  list.items.push_back(std::move(listener));
  ++list.version;
}

void Hub::off(HubEvent e, const HubListener& listener) { Remove(ListOf(e), listener); }

void Hub::emit(HubEvent e, const HubPayload& payload) { Walk(ListOf(e), payload); }

void Hub::on(const std::string& name, HubListener listener) {
  HubTables& t = Tables();
  if (!t.created) throw std::logic_error("Hub: no hub has been created yet");
  ListenerList& list = t.callbacksStr[name];
  list.items.push_back(std::move(listener));
  ++list.version;
}

void Hub::off(const std::string& name, const HubListener& listener) {
  auto& table = Tables().callbacksStr;
  if (auto it = table.find(name); it != table.end()) Remove(it->second, listener);
}

void Hub::emit(const std::string& name, const HubPayload& payload) {
  auto& table = Tables().callbacksStr;
  if (auto it = table.find(name); it != table.end()) Walk(it->second, payload);
}

size_t Hub::ListenerCount(HubEvent e) { return ListOf(e).items.size(); }

void Hub::ResetForTests() {
  HubTables& t = Tables();
  t.callbacks.clear();
  t.callbacksStr.clear();
  t.created = false;
}

}  // namespace ps
