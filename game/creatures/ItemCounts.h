#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Counts by kind name, enumerated in the order in which the names were first counted. A name
// that is forgotten and counted again goes to the end. There are a dozen kinds at most, so a
// list searched in order is all it takes.
class ItemCounts {
  public:
    using Entry = std::pair<std::string, int32_t>;

    bool Contains(const std::string& name) const { return Find(name) != nullptr; }
    // The count of a name; 0 when it is not counted.
    int32_t Get(const std::string& name) const {
        const Entry* e = Find(name);
        return e ? e->second : 0;
    }
    // Sets the count, keeping the name's place when it is already counted.
    void Set(const std::string& name, int32_t count) {
        if (Entry* e = Find(name))
            e->second = count;
        else
            entries_.emplace_back(name, count);
    }
    void Erase(const std::string& name) {
        std::erase_if(entries_, [&](const Entry& e) { return e.first == name; });
    }
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    Entry* Find(const std::string& name) {
        for (Entry& e : entries_)
            if (e.first == name) return &e;
        return nullptr;
    }
    const Entry* Find(const std::string& name) const {
        return const_cast<ItemCounts*>(this)->Find(name);
    }

    std::vector<Entry> entries_;
};
