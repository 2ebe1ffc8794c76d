/*
 * Holds a version and the raw text of each sheet, and turns them into JSON and back. FromJson
 * gives either a whole bundle or nothing, and fills it through SetData. The sheets stay unparsed
 * text here. ConfigsProperties looks types up in its list of sheets, both for SetData's warning
 * and for the download address.
 */
#include "common/config/ConfigsData.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace pelrook {

using nlohmann::json;

// Broken JSON, a missing key or a sheet that is not a string throws, and the catch turns each into
// an empty result.
std::optional<ConfigsData> ConfigsData::FromJson(std::string_view text) {
    try {
        const json document = JsonDepth::Parse<json>(text);
        ConfigsData bundle;
        // A version beyond an int's range is none of ours, and must not wrap round to look like one.
        const json& version = document.at("Version");
        if (!version.is_number_integer() || !std::in_range<int>(version.get<int64_t>())) return std::nullopt;
        bundle.Version = version.get<int>();
        for (auto& [name, sheet] : document.at("Sheets").get<std::map<std::string, std::string>>()) {
            // Unknown names all land on the invalid type, where each replaces the one before.
            bundle.SetData(EnumFromName<ConfigType>(name).value_or(ConfigType::invalid), std::move(sheet));
        }
        return bundle;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string ConfigsData::ToJson() const {
    json document{{"Version", Version}, {"Sheets", json::object()}};
    for (const auto& [type, text] : _data) document["Sheets"][ToString(type)] = text;
    // Bytes that are not valid UTF-8 are replaced, where the default handler would throw.
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The warning refuses nothing: the text is stored all the same, in place of any earlier one.
void ConfigsData::SetData(ConfigType type, std::string text) {
    if (!ConfigsProperties::FindSheet(type)) {
        Log::Warning("ConfigsData not handling configs for type: {}", ToString(type));
    }
    _data[type] = std::move(text);
}

// The view is into the stored text, so it holds only until that type is set again or the bundle
// goes.
std::string_view ConfigsData::Text(ConfigType type) const {
    const auto found = _data.find(type);
    return found == _data.end() ? std::string_view() : found->second;
}

const ConfigsProperties::Sheet* ConfigsProperties::FindSheet(ConfigType type) {
    const Sheet* found = std::ranges::find(Sheets, type, &Sheet::Type);
    return found == std::end(Sheets) ? nullptr : found;
}

std::string ConfigsProperties::GetUrl(ConfigType type) {
    const std::string endpoint = Settings::GetString("Tables.Endpoint");
    const Sheet* sheet = FindSheet(type);
    if (!sheet || endpoint.empty()) return "";
    return fmt::format("{}/spreadsheets/d/{}/export?format=tsv&gid={}", endpoint,
                       Settings::GetString("Tables.DocumentId"), sheet->Id);
}

}  // namespace pelrook
