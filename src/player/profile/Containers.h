// The containers of the profile. What they hold keeps its address and its place in the order as they grow.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelrook {

// A list of saved records, shared with whoever points at them. It holds no nulls.
template <class Record>
using Records = std::vector<std::shared_ptr<Record>>;

template <class Record>
std::shared_ptr<Record> FindRecord(const Records<Record>& records, std::string_view id) {
    const auto found = std::ranges::find_if(records, [&](const auto& record) { return record->Id == id; });
    return found == records.end() ? nullptr : *found;
}

// A small map from ids, in the order in which they were first used.
template <class Value>
class IdMap {
public:
    using Entry = std::pair<std::string, Value>;

    const Value* Find(std::string_view id) const {
        const auto found = std::ranges::find(_entries, id, &Entry::first);
        return found == _entries.end() ? nullptr : &found->second;
    }
    Value* Find(std::string_view id) { return const_cast<Value*>(std::as_const(*this).Find(id)); }

    Value ValueOr(std::string_view id, Value fallback) const {
        const Value* value = Find(id);
        return value ? *value : fallback;
    }

    Value& operator[](std::string_view id) {
        Value* value = Find(id);
        return value ? *value : _entries.emplace_back(id, Value{}).second;
    }

    // The one operation that moves the other entries.
    void Remove(std::string_view id) {
        std::erase_if(_entries, [&](const Entry& entry) { return entry.first == id; });
    }

    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::deque<Entry> _entries;
};

// Saved counts can hold any number, so sums stop at the limits of int.
constexpr int Saturated(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, -INT_MAX, INT_MAX));
}

constexpr void Increase(int& count, int amount = 1) {
    count = Saturated(int64_t{count} + amount);
}

}  // namespace pelrook
