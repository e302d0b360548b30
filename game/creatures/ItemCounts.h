#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Counts by kind name, enumerated in the order in which the names were first counted. A name
// that is forgotten and counted again goes to the end. Names are found through a map, since a
// stored text may name any number of them.
class ItemCounts {
  public:
    using Entry = std::pair<std::string, int32_t>;

    bool Contains(const std::string& name) const { return index_.contains(name); }
    // The count of a name; 0 when it is not counted.
    int32_t Get(const std::string& name) const {
        auto it = index_.find(name);
        return it == index_.end() ? 0 : entries_[it->second].second;
    }
    // Sets the count, keeping the name's place when it is already counted.
    void Set(const std::string& name, int32_t count) {
        auto [it, added] = index_.try_emplace(name, entries_.size());
        if (added)
            entries_.emplace_back(name, count);
        else
            entries_[it->second].second = count;
    }
    void Erase(const std::string& name) {
        auto it = index_.find(name);
        if (it == index_.end()) return;
        const size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [n, i] : index_)
            if (i > at) --i;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};
