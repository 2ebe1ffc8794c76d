// Reusable objects, so that effects which come and go all through a fight are not made anew each time.
#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelrook {

// T is a handle, such as a Ref, whose default value means none. The pool never destroys what it has made.
template <class T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> create, std::string name, int size, bool isDynamic)
        : _create(std::move(create)), _name(std::move(name)), _isDynamic(isDynamic) {
        if (size < (isDynamic ? 0 : 1)) {
            throw std::out_of_range("Size must be larger than zero if pool is not dynamic.");
        }
        for (int i = 0; i < size; ++i) _available.push_back(_create());
    }

    // The object released last. An empty pool makes one more if it is dynamic, and otherwise gives none.
    T GetObject() {
        if (_available.empty()) {
            if (!_isDynamic) return T{};
            _available.push_back(_create());
        }
        _inUse.push_back(std::move(_available.back()));
        _available.pop_back();
        return _inUse.back();
    }

    // Release each object once, and only to the pool that it came from.
    void ReleaseObject(T object) {
        if (const auto found = std::find(_inUse.begin(), _inUse.end(), object); found != _inUse.end()) {
            _inUse.erase(found);
        }
        _available.push_back(std::move(object));
    }

    const std::string& Name() const { return _name; }
    int InUseCount() const { return static_cast<int>(_inUse.size()); }
    int AvailableCount() const { return static_cast<int>(_available.size()); }

    // Counts the objects in use, in the order they were handed out.
    T GetItemAt(int position) const { return _inUse.at(position); }

private:
    std::function<T()> _create;
    std::string _name;
    bool _isDynamic;
    std::vector<T> _available;
    std::vector<T> _inUse;
};

}  // namespace pelrook
