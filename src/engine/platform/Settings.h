// Endpoints, links and keys: assets/settings.json, overridden key by key by a settings.json in the data folder.
// A member of a nested object is "Outer.Inner". A missing key gives the fallback; so does one of the wrong type, with
// a warning.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pelrook::Settings {

using List = std::vector<std::string>;
using Value = std::variant<std::string, int, bool, List>;

std::string GetString(std::string_view key, std::string_view fallback = {});
int GetInt(std::string_view key, int fallback = 0);
bool GetBool(std::string_view key, bool fallback = false);
List GetList(std::string_view key);

// Overrides a key until the engine stops; for tests and tools.
void Set(std::string_view key, Value value);

// For the engine. Throws for a broken file, naming it and the line.
void Load(const std::filesystem::path& dataFolder);

}  // namespace pelrook::Settings
