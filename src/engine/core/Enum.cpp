/*
 * Turns the source text of an enumerator list into names and numbers, then searches that list in
 * order, by number or by name.
 */
#include "engine/core/Enum.h"

#include <algorithm>

#include "engine/core/Strings.h"

namespace pelrook {

EnumTable::EnumTable(std::string_view declaration) {
    int next = 0;
    for (const std::string& entry : Split(declaration, ',')) {
        // Skips the empty entry that a trailing comma leaves.
        if (Trim(entry).empty()) continue;
        const auto sides = Split(entry, '=');
        // Counting goes on from a given value, as in C++: "Invalid = -1, Short, Medium" gives -1,
        // 0 and 1.
        if (sides.size() > 1) next = ParseInt(sides[1]).value();
        _members.push_back({std::string(Trim(sides[0])), next++});
    }
}

const EnumTable::Member* EnumTable::Find(int value) const {
    // Of members that share a value, the first declared is found.
    const auto found = std::ranges::find(_members, value, &Member::Value);
    return found == _members.end() ? nullptr : &*found;
}

const EnumTable::Member* EnumTable::Find(std::string_view name) const {
    const auto found =
        std::ranges::find_if(_members, [&](const Member& member) { return EqualsIgnoringCase(member.Name, name); });
    return found == _members.end() ? nullptr : &*found;
}

}  // namespace pelrook
