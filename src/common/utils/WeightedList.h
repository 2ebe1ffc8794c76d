// Items of which one is picked at random, each in proportion to its weight.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"

namespace pelrook {

// Picks from an empty list give T's default value.
template <class T>
class WeightedList {
public:
    // An item that weighs 0 or less is left out.
    void Add(T item, int weight) {
        if (weight <= 0) return;
        _items.push_back(std::move(item));
        _weights.push_back(weight);
    }

    int Count() const { return static_cast<int>(_items.size()); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }

    T Pick() const {
        if (_items.empty()) return T{};
        auto slot = static_cast<int64_t>(Random::Game().Bits() % std::reduce(_weights.begin(), _weights.end()));
        size_t index = 0;
        while ((slot -= _weights[index]) >= 0) ++index;
        return _items[index];
    }

    // A tie goes to the earliest.
    T PickBiggestWeight() const {
        return _items.empty() ? T{} : _items[std::ranges::max_element(_weights) - _weights.begin()];
    }

    // A line for each item, worded by `describe`.
    template <class Describe>
    std::string ToString(Describe describe) const {
        std::string text;
        for (const T& item : _items) text += std::string(describe(item)) + '\n';
        return text;
    }

private:
    std::vector<T> _items;
    std::vector<int64_t> _weights;
};

}  // namespace pelrook
