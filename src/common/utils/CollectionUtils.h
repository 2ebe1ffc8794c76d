// Small operations on lists and sets. Their chance is the game's, so a seed repeats it.
#pragma once

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace pelrook::CollectionUtils {

template <class T>
void Shuffle(std::vector<T>& list) {
    for (int n = static_cast<int>(list.size()); n > 1; --n) std::swap(list[Random::Range(0, n)], list[n - 1]);
}

// An empty list gives T's default value.
template <class T>
T Pick(const std::vector<T>& list) {
    return list.empty() ? T{} : list[Random::Range(0, static_cast<int>(list.size()))];
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// A set is kept as a list without repeats, so that it is walked in the order it was filled.
template <class T>
void AddUnique(std::vector<T>& set, const T& value) {
    if (!Contains(set, value)) set.push_back(value);
}

template <class T>
void AddRange(std::vector<T>& set, const std::vector<T>& other) {
    for (const T& value : other) AddUnique(set, value);
}

}  // namespace pelrook::CollectionUtils
