/*
 * Holds all texts in one JSON object, kept as text in memory and copied to the preferences by each
 * SetData. Init takes the stored text over only if its version, code and form are right.
 */
#include "app/dev/SaveFile.h"

#include <nlohmann/json.hpp>

#include "app/dev/Hashing.h"
#include "engine/core/JsonDepth.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scenes.h"

namespace pelrook {
namespace {

using nlohmann::json;

constexpr int FormatVersion = 1;

// Init and SetData must get the same key from the settings, or data stored earlier counts as
// empty.
std::string IntegrityCode(std::string_view text) {
    return Hashing::HmacSha1(Settings::GetString("SaveFile.IntegrityKey"), text);
}

}  // namespace

void SaveFile::Init() {
    Scenes::KeepAcrossScenes(GetNode());
    const std::string data = Preferences::GetString("data");
    const bool isIntact =
        Preferences::GetInt("version") == FormatVersion && Preferences::GetString("hash") == IntegrityCode(data);
    // If a check fails the table stays "{}", so the later parses have an object to work on.
    if (isIntact && JsonDepth::ParseOrDiscarded<json>(data).is_object()) _table = data;
}

void SaveFile::SetData(const std::string& key, const std::string& text) {
    json table = json::parse(_table);
    table[key] = text;
    _table = table.dump();
    // The text, its code and the version belong together: Init refuses the data if one of them
    // does not fit.
    Preferences::SetString("data", _table);
    Preferences::SetString("hash", IntegrityCode(_table));
    Preferences::SetInt("version", FormatVersion);
}

std::optional<std::string> SaveFile::GetData(const std::string& key, const std::string& fallback) const {
    // An absent key gives the fallback; a stored value of another type gives none.
    const json value = json::parse(_table).value(key, json(fallback));
    return value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt;
}

void SaveFile::SaveOnDisk() {
    Preferences::Flush();
}

void SaveFile::Reset() {
    Preferences::DeleteAll();
    Destroy();
}

}  // namespace pelrook
