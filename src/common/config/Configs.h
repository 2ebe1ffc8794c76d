// The bases of a table and of its rows.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/config/ConfigType.h"

namespace pelrook {

class CSVLine;

inline constexpr const char* InvalidConfigId = "invalid";

// A row of type T.
template <class T>
struct Config {
    std::string Id;

    // What the few lookups that never give null return when they find nothing.
    static const T& Invalid() {
        static const T invalid = [] {
            T row;
            row.Id = InvalidConfigId;
            return row;
        }();
        return invalid;
    }

    bool IsValid() const { return !Id.empty() && Id != InvalidConfigId; }
    std::string ToString() const { return "[Config] Id = " + Id; }
};

// A row that equals any other with its id. Rows of the other types are told apart by their addresses.
template <class T>
struct ComparableConfig : Config<T> {
    friend bool operator==(const T& a, const T& b) { return a.Id == b.Id; }
    size_t GetHashCode() const { return std::hash<std::string>()(this->Id); }
};

// Anything that a sheet can be loaded into.
class ConfigTable {
public:
    explicit ConfigTable(ConfigType type) : _type(type) {}
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;
    virtual ~ConfigTable() = default;

    ConfigType GetConfigType() const { return _type; }

    // An empty text changes nothing, with a warning.
    void LoadFromText(std::string_view text);

protected:
    // The tables that are written in code ignore sheets.
    virtual void LoadLine(const CSVLine&) {}

    // False, with a warning, for the empty id of a blank line.
    bool AcceptsId(std::string_view id) const;

private:
    ConfigType _type;
};

// Rows in the order they were added. A row keeps its address while the table lives, even once replaced or removed.
template <class T>
class Configs : public ConfigTable {
public:
    using ConfigTable::ConfigTable;

    // Null when there is no such row. Ids are case-sensitive.
    const T* Get(std::string_view id) const { return Find(id); }
    bool Contains(std::string_view id) const { return _byId.contains(id); }

    const std::vector<const T*>& GetConfigs() const { return _rows; }
    int GetConfigCount() const { return static_cast<int>(_rows.size()); }

    template <class Predicate>
    std::vector<const T*> Where(Predicate matches) const {
        std::vector<const T*> found;
        for (const T* row : _rows) {
            if (matches(*row)) found.push_back(row);
        }
        return found;
    }

    // Appends the row, in place of any that has its id, and returns it to be filled in. One without an id is not
    // listed.
    T& AddConfig(T config) {
        T& row = _storage.emplace_back(std::move(config));
        if (!AcceptsId(row.Id)) return row;
        Remove(row.Id);
        _rows.push_back(&row);
        _byId[row.Id] = &row;
        return row;
    }

    T& AddNew(std::string_view id) {
        T row;
        row.Id = id;
        return AddConfig(std::move(row));
    }

    void Remove(std::string_view id) {
        const auto found = _byId.find(id);
        if (found == _byId.end()) return;
        std::erase(_rows, found->second);
        _byId.erase(found);
    }

protected:
    T* Find(std::string_view id) const {
        const auto found = _byId.find(id);
        return found == _byId.end() ? nullptr : found->second;
    }

    // For the tables in which a repeated id updates its row where it stands.
    T& FindOrAdd(std::string_view id) {
        T* present = Find(id);
        return present ? *present : AddNew(id);
    }

private:
    std::deque<T> _storage;
    std::vector<const T*> _rows;
    std::map<std::string, T*, std::less<>> _byId;
};

}  // namespace pelrook
