// The table bundle: the text of every sheet, and the version of the set.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/config/ConfigType.h"

namespace pelrook {

class ConfigsData {
public:
    int Version = 0;

    // The form of the built-in bundle and of the cache: {"Version": 3, "Sheets": {"Hero": "...", ...}}.
    static std::optional<ConfigsData> FromJson(std::string_view text);
    std::string ToJson() const;

    // The version sheet is kept like any other, and does not set Version.
    void SetData(ConfigType type, std::string text);

    // Empty for a sheet that was never set.
    std::string_view Text(ConfigType type) const;

    const std::map<ConfigType, std::string>& Data() const { return _data; }

    bool operator==(const ConfigsData&) const = default;

private:
    std::map<ConfigType, std::string> _data;
};

// Where the sheets are published: one spreadsheet document, exported a sheet at a time.
namespace ConfigsProperties {

struct Sheet {
    ConfigType Type;
    int Id;
};

// In the order they are downloaded.
inline constexpr Sheet Sheets[] = {
    {ConfigType::Version, 580132204},        {ConfigType::Monster, 0},        {ConfigType::Hero, 2084682311},
    {ConfigType::Weapon, 1044919361},        {ConfigType::Level, 134340182},  {ConfigType::Loot, 6902872},
    {ConfigType::Reward, 1492128481},        {ConfigType::App, 1182061305},   {ConfigType::Quest, 151267315},
    {ConfigType::SystemMessages, 597925104}, {ConfigType::Power, 2067919289},
};

// Null for a table that is written in code.
const Sheet* FindSheet(ConfigType type);

// Empty for a table that is written in code, and for all of them while the setting Tables.Endpoint is.
std::string GetUrl(ConfigType type);

}  // namespace ConfigsProperties
}  // namespace pelrook
