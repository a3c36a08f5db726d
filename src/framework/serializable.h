#pragma once
// Containers that save as plain parallel lists: a map as {"keys":[...],"values":[...]}, a list or a set as
// {"values":[...]}. The map keeps insertion order, so a table is written in the order its keys were added.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ps {

template <class K, class V>
class SerializableDictionary {
 public:
  using Entry = std::pair<K, V>;

  bool Contains(const K& key) const { return Find(key) != nullptr; }
  const V* Find(const K& key) const {
    for (const Entry& e : entries_)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
  // Adds or replaces.
  void Set(const K& key, V value) {
    if (V* v = Find(key))
      *v = std::move(value);
    else
      entries_.emplace_back(key, std::move(value));
  }
  // Adds only when absent; returns whether it added.
  bool TryAdd(const K& key, V value) {
    if (Contains(key)) return false;
    entries_.emplace_back(key, std::move(value));
    return true;
  }
  bool Remove(const K& key) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

template <class V>
class SerializableList : public std::vector<V> {
 public:
  using std::vector<V>::vector;
  bool Contains(const V& v) const { return std::find(this->begin(), this->end(), v) != this->end(); }
};

template <class V>
class SerializableHashSet {
 public:
  bool Add(const V& v) {
    if (Contains(v)) return false;
    values_.push_back(v);
    return true;
  }
  bool Contains(const V& v) const { return std::find(values_.begin(), values_.end(), v) != values_.end(); }
  bool Remove(const V& v) {
    const auto it = std::find(values_.begin(), values_.end(), v);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
  }
  void Clear() { values_.clear(); }
  size_t size() const { return values_.size(); }
  const std::vector<V>& values() const { return values_; }

 private:
  std::vector<V> values_;
};

}  // namespace ps
