// A map keyed by cell tag that keeps insertion order (the order the game fills it in).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class V>
class CellMap {
 public:
  using Entry = std::pair<std::string, V>;

  // Adds a new key; a key already present is an error (a duplicate cell).
  void Add(const std::string& key, V value) {
    if (find(key) != end()) throw std::invalid_argument("an item with the key \"" + key + "\" has already been added");
    entries_.emplace_back(key, std::move(value));
  }
  // The value of an existing key; a missing key is an error.
  V& at(const std::string& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("the key \"" + key + "\" was not present");
    return it->second;
  }
  const V& at(const std::string& key) const { return const_cast<CellMap*>(this)->at(key); }
  V& operator[](const std::string& key) { return at(key); }
  const V& operator[](const std::string& key) const { return at(key); }
  bool contains(const std::string& key) const { return find(key) != end(); }

  typename std::vector<Entry>::iterator find(const std::string& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first == key) return it;
    return entries_.end();
  }
  typename std::vector<Entry>::const_iterator find(const std::string& key) const {
    return const_cast<CellMap*>(this)->find(key);
  }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};
