/*
 * Flattens JSON files into one map from dotted keys to JSON values, which the typed getters look
 * up and check at each call. Load empties the map, then reads the assets' file before the data
 * folder's, so that the later one wins. Set writes into the same map, so its overrides are gone
 * after another Load.
 */
#include "engine/platform/Settings.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"

namespace pelrook::Settings {
namespace {

using nlohmann::json;

std::map<std::string, json, std::less<>> values;

// With {"A": {"B": 1}}, the inner call has the prefix "A." and stores 1 under "A.B". An array is
// kept whole, as one value.
void Take(const json& object, const std::string& prefix) {
    for (const auto& [name, value] : object.items()) {
        if (value.is_object()) {
            Take(value, prefix + name + ".");
        } else {
            values[prefix + name] = value;
        }
    }
}

void TakeFile(const std::filesystem::path& file) {
    // A file that does not exist is passed over; one that exists but cannot be read throws.
    if (std::error_code error; !std::filesystem::exists(file, error)) return;
    const std::optional<std::string> text = Files::Read(file);
    if (!text) throw std::runtime_error("Cannot read " + file.string());
    const auto refuse = [&](size_t offset, std::string_view problem) {
        const auto line = 1 + std::ranges::count(text->substr(0, offset), '\n');
        throw std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, problem));
    };
    try {
        const json root = JsonDepth::Parse<json>(*text);
        if (!root.is_object()) refuse(0, "the settings must be a JSON object");
        Take(root, "");
    } catch (const json::parse_error& error) {
        const std::string_view message = error.what();
        // The parser counts bytes from 1, an offset from 0. Its message opens with its own id and
        // position, which the cut after the first ": " drops.
        refuse(error.byte - 1, message.substr(message.find(": ") + 2));
    } catch (const json::out_of_range&) {
        throw std::runtime_error(file.string() + ": a number is too large");
    } catch (const JsonDepth::TooDeep& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

template <class T, class Test>
T Get(std::string_view key, T fallback, std::string_view kind, Test isOfKind) {
    const auto found = values.find(key);
    // A null overrides like any value, so one in the data folder brings back the fallback, without
    // a warning.
    if (found == values.end() || found->second.is_null()) return fallback;
    if (std::invoke(isOfKind, found->second)) return found->second.get<T>();
    Log::Warning("The setting {} is ignored: it must be {}", key, kind);
    return fallback;
}

}  // namespace

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback), "a text", &json::is_string);
}

int GetInt(std::string_view key, int fallback) {
    // The comparison catches what int cannot hold: 3000000000 narrows to -1294967296, which
    // differs, so the fallback is given.
    return Get(key, fallback, "an integer",
               [](const json& value) { return value.is_number_integer() && value == value.get<int>(); });
}

bool GetBool(std::string_view key, bool fallback) {
    return Get(key, fallback, "true or false", &json::is_boolean);
}

List GetList(std::string_view key) {
    return Get(key, List(), "a list of texts", [](const json& value) {
        return value.is_array() && std::all_of(value.begin(), value.end(), std::mem_fn(&json::is_string));
    });
}

void Set(std::string_view key, Value value) {
    std::visit([&](auto& held) { values[std::string(key)] = std::move(held); }, value);
}

void Load(const std::filesystem::path& dataFolder) {
    values.clear();
    TakeFile(Resources::Folder() / "settings.json");
    TakeFile(dataFolder / "settings.json");
}

}  // namespace pelrook::Settings
