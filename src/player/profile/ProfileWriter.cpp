/*
 * Turns a profile into its JSON text. ToJson hands the profile to a Writer, whose Write overloads
 * call each other down through records, lists and maps; for a record, Describe names the members
 * and IsLeftOut drops those that need no key. Each member and item puts a comma after itself, and
 * Close takes the last one back, so every list, map and record must end through Close.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "player/profile/ProfileFields.h"

namespace pelrook {
namespace {

using namespace ProfileFields;

template <class T>
bool IsLeftOut(const T& value, Handling handling) {
    if (handling == Always) return false;
    if constexpr (std::is_arithmetic_v<T> || requires { *value; }) {
        return !value;
    } else if constexpr (requires { value.empty(); }) {
        // An empty text is left out under any handling but Always, an empty list or map only under
        // UnlessEmpty.
        return value.empty() && (handling == UnlessEmpty || std::same_as<T, std::string>);
    } else {
        return false;
    }
}

std::string WithUtcOffset(DateTime local) {
    // The offset is looked up by UTC time, which itself depends on the offset, so the inner call
    // makes a first guess from the local time. An offset of -210 minutes gives "-03:30"; the sign
    // is taken from Ticks, as minutes has lost it.
    const TimeSpan offset = Clock::UtcOffsetAt(local - Clock::UtcOffsetAt(local));
    const int minutes = static_cast<int>(std::abs(offset.TotalMinutes()));
    return fmt::format("{}{}{:02}:{:02}", local.ToString(), offset.Ticks < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

// Appends straight to the text: a save happens within a frame, and has no time to build a document first.
class Writer {
public:
    std::string Text;

    void Write(bool value) { Text += value ? "true" : "false"; }
    void Write(int value) { Text += std::to_string(value); }
    void Write(NamedEnum auto value) { Write(static_cast<int>(value)); }

    void Write(std::floating_point auto value) {
        // JSON has no NaN or infinity, so these become 0.0. A whole 3 is written as 3.0.
        const std::string digits = std::isfinite(value) ? fmt::to_string(value) : "0";
        Text += digits;
        if (digits.find_first_of(".e") == std::string::npos) Text += ".0";
    }

    void Write(const std::string& id) {
        if (id.empty()) {
            Text += "null";
        } else {
            Quote(id);
        }
    }

    // Needs a value to be there; IsLeftOut drops an optional without one unless its handling is
    // Always.
    void Write(const std::optional<std::string>& text) { Quote(*text); }

    void Write(const DateTime& date) {
        Text += date == DateTime{} ? "{}" : fmt::format(R"({{"ss":"{}"}})", WithUtcOffset(date));
    }

    template <class T>
    void Write(const IdMap<T>& map) {
        Text += '{';
        for (const auto& [id, value] : map) WriteMember(id, value);
        Close('}');
    }

    template <class T>
    requires std::is_class_v<T>
    void Write(const T& value) {
        if constexpr (requires { *value; }) {
            Write(*value);
        } else if constexpr (std::ranges::range<T>) {
            Text += '[';
            for (const typename T::value_type& item : value) {
                Write(item);
                Text += ',';
            }
            Close(']');
        } else {
            Text += '{';
            Describe(
                [this](std::string_view key, const auto& member, Handling handling, Bounds = {}) {
                    if (!IsLeftOut(member, handling)) WriteMember(key, member);
                },
                value);
            Close('}');
        }
    }

private:
    void WriteMember(std::string_view key, const auto& value) {
        Quote(key);
        Text += ':';
        Write(value);
        Text += ',';
    }

    void Close(char bracket) {
        // An empty list or record ends in its opening bracket, so nothing is taken away.
        if (Text.back() == ',') Text.pop_back();
        Text += bracket;
    }

    // Bytes that are not UTF-8 are replaced, or one badly encoded id would make the whole profile unreadable.
    void Quote(std::string_view text) {
        // Printable ASCII without quotes or backslashes needs no escaping, and skips the slower
        // way through the library.
        if (std::ranges::all_of(text, [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; })) {
            Text.append(1, '"').append(text).append(1, '"');
        } else {
            Text += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
};

}  // namespace

std::string PlayerProfile::ToJson() const {
    Writer writer;
    writer.Write(*this);
    return std::move(writer.Text);
}

}  // namespace pelrook
