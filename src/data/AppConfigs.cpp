/*
 * Holds each setting as text and converts it anew at every read. The constructor fills in the
 * defaults first and then loads the sheet over them through LoadLine, so the order of these two
 * steps decides who wins. The GetValue overloads and GetPeriod all go through Read and differ only
 * in the converter they pass. The three King Token lists are the exception: they are parsed once,
 * on loading, because their getters return references.
 */
#include "data/AppConfigs.h"

#include <fmt/format.h>

#include "common/config/CSVFile.h"
#include "common/utils/StringUtils.h"
#include "data/GameConstant.h"
#include "engine/core/Math.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"

namespace pelrook {
namespace {

using enum AppConfigKey;

// Never fails; it gives Read and ParseList a converter of the same shape for plain text.
std::optional<std::string> AsText(const std::string& text) {
    return text;
}

// Goes through a float, so "5.0" counts as 5, while "0", "-3" and "2.5" give nothing.
std::optional<int> AsPositiveWhole(const std::string& text) {
    const std::optional<float> number = ParseFloat(text);
    if (!number || *number < 1 || *number != std::floor(*number)) return std::nullopt;
    return RoundToInt(*number);
}

// Readers index these lists and wrap round them, so a spoilt one gives way to the built-in one.
template <class T, class Convert>
std::vector<T> ParseList(AppConfigKey key, std::string_view text, const std::vector<T>& builtIn, Convert convert) {
    const std::vector<std::string> pieces = StringUtils::SplitList(text);
    std::vector<T> list;
    for (const std::string& piece : pieces) {
        if (const auto value = convert(piece)) list.push_back(*value);
    }
    // One bad piece rejects the whole list: "600,x,800" converts only 2 of its 3 pieces. The test
    // for empty catches a text without pieces, where both sizes are 0 and would match.
    if (!list.empty() && list.size() == pieces.size()) return list;
    Log::Warning("AppConfigs can't use the list {}, value: {}", ToString(key), text);
    return builtIn;
}

template <class T>
std::string ListText(const std::vector<T>& list) {
    return fmt::format("{}", fmt::join(list, ","));
}

}  // namespace

// The lists start out as the built-in ones, so they are filled even if the sheet leaves their keys
// out, and ListText can write the default texts from them.
AppConfigs::AppConfigs(std::string_view sheet)
    : ConfigTable(ConfigType::App),
      _ktChestCycleIds(GameConstant::KTChestTimeline),
      _ktChestCost(GameConstant::KTChestCost),
      _ktVictoryRewards(GameConstant::KTVictoryRewards) {
    // The AutoHealing, IdleRewardWaitTime and SpecialNotchDetection keys have no default here.
    // Unless the sheet sets them, a read gives the caller's fallback and logs a warning.
    _values = {
        {UseBackend, "TRUE"},
        {HeroHPIncrement, "5"},
        {SpecialPowerComboRequirement, "10"},
        {VideoAdsHeroHealChances, "0.25"},
        {VideoAdsHeroReviveChances, "0.25"},
        {LimitRewardsCooldownDurationHours, "4"},
        {LimitLevelQuestsRewardsCooldownDurationHours, "12"},
        {DiscordUrl, Settings::GetString("Links.Community")},
        {PrivacyUrl, Settings::GetString("Links.Privacy")},
        {GameVersionAndroid, Device::ApplicationVersion()},
        {GameVersionIos, Device::ApplicationVersion()},
        {UsePrivacyAgreement, "FALSE"},
        {KTChestCycleId, ListText(_ktChestCycleIds)},
        {KTChestCycleCost, ListText(_ktChestCost)},
        {KTVictoryRewards, ListText(_ktVictoryRewards)},
    };
    // Has to run in this constructor: during the base class's, a virtual call would not reach the
    // LoadLine below.
    LoadFromText(sheet);
}

void AppConfigs::LoadLine(const CSVLine& line) {
    const AppConfigKey key = line.GetEnum("Key", Invalid);
    // Replaces the default or an earlier line with the same key. A spoilt list keeps its raw text
    // here, while the parsed list goes back to the built-in one.
    const std::string& text = _values[key] = line.GetString("Value");
    if (key == KTChestCycleId) _ktChestCycleIds = ParseList(key, text, GameConstant::KTChestTimeline, AsText);
    // A price must be at least 1, whereas the victory rewards below go through ParseInt and may be
    // 0.
    if (key == KTChestCycleCost) _ktChestCost = ParseList(key, text, GameConstant::KTChestCost, AsPositiveWhole);
    if (key == KTVictoryRewards) _ktVictoryRewards = ParseList(key, text, GameConstant::KTVictoryRewards, ParseInt);
}

template <class T, class Convert>
T AppConfigs::Read(AppConfigKey key, const T& fallback, Convert convert) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        Log::Warning("AppConfigs can't find key: {}", ToString(key));
        return fallback;
    }
    // Tests whether there is a value, not the value itself, so a setting that reads as false is
    // returned and does not turn into the fallback.
    if (const std::optional<T> value = convert(found->second)) return *value;
    Log::Warning("AppConfigs failed to convert {}, value: {}, error: not a valid {}", ToString(key), found->second,
                 TypeName(typeid(T)));
    return fallback;
}

bool AppConfigs::GetValue(AppConfigKey key, bool fallback) const {
    return Read(key, fallback, ParseTruthValue);
}

int AppConfigs::GetValue(AppConfigKey key, int fallback) const {
    return Read(key, fallback, ParseInt);
}

int AppConfigs::GetPeriod(AppConfigKey key, int fallback) const {
    return Read(key, fallback, AsPositiveWhole);
}

float AppConfigs::GetValue(AppConfigKey key, float fallback) const {
    // A comma groups thousands, so "0,25" is 25.
    return Read(key, fallback, [](const std::string& text) { return ParseFloat(ReplaceAll(text, ",", "")); });
}

// The conversion cannot fail, so the fallback serves only a missing key; an empty text comes back
// empty.
std::string AppConfigs::GetValue(AppConfigKey key, const std::string& fallback) const {
    return Read(key, fallback, AsText);
}

}  // namespace pelrook
