// Enumerations that know their members' names, for sheets, templates and resource paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Declares `enum class Name` at namespace scope. A member's value, where given, is a plain decimal number:
//   PELROOK_ENUM(WeaponRangeType, Invalid = -1, Short, Medium, Long);
#define PELROOK_ENUM(Name, ...)                                         \
    enum class Name { __VA_ARGS__ };                                    \
    [[maybe_unused]] constexpr std::string_view EnumDeclaration(Name) { \
        return #__VA_ARGS__;                                            \
    }                                                                   \
    static_assert(true)

namespace pelrook {

template <class E>
concept NamedEnum = requires(E value) {
    EnumDeclaration(value);
};

class EnumTable {
public:
    struct Member {
        std::string Name;
        int Value;
    };

    explicit EnumTable(std::string_view declaration);

    template <NamedEnum E>
    static const EnumTable& Of() {
        static const EnumTable table(EnumDeclaration(E{}));
        return table;
    }

    const std::vector<Member>& Members() const { return _members; }
    const Member* Find(int value) const;
    const Member* Find(std::string_view name) const;

private:
    std::vector<Member> _members;
};

// The member's name, or the number of a value that is no member.
template <NamedEnum E>
std::string ToString(E value) {
    const auto* member = EnumTable::Of<E>().Find(static_cast<int>(value));
    return member ? member->Name : std::to_string(static_cast<int>(value));
}

// The member of that name in any letter case.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const auto* member = EnumTable::Of<E>().Find(name);
    return member ? std::optional(static_cast<E>(member->Value)) : std::nullopt;
}

template <NamedEnum E>
std::optional<E> EnumFromValue(int value) {
    return EnumTable::Of<E>().Find(value) ? std::optional(static_cast<E>(value)) : std::nullopt;
}

// Every member in declaration order.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& member : EnumTable::Of<E>().Members()) values.push_back(static_cast<E>(member.Value));
    return values;
}

}  // namespace pelrook
