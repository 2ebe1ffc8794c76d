// The game's switches and tuning values: built-in defaults, which the App sheet overrides key by key.
#pragma once

#include "common/config/Configs.h"

namespace pelrook {

PELROOK_ENUM(AppConfigKey, Invalid, UseBackend, HeroHPIncrement, SpecialPowerComboRequirement, VideoAdsHeroHealChances,
             VideoAdsHeroReviveChances, KTChestCycleId, KTChestCycleCost, KTVictoryRewards,
             LimitRewardsCooldownDurationHours, LimitLevelQuestsRewardsCooldownDurationHours, AutoHealingIntervalHP,
             AutoHealingIntervalMinutes, IdleRewardWaitTimeMinMinutes, IdleRewardWaitTimeMaxMinutes, DiscordUrl,
             PrivacyUrl, GameVersionAndroid, GameVersionIos, UsePrivacyAgreement, SpecialNotchDetection);

class AppConfigs : public ConfigTable {
public:
    explicit AppConfigs(std::string_view sheet);

    // The fallback's type is the one to read. A missing key, or a text that does not convert, gives it with a warning.
    bool GetValue(AppConfigKey key, bool fallback) const;
    int GetValue(AppConfigKey key, int fallback) const;
    float GetValue(AppConfigKey key, float fallback) const;
    std::string GetValue(AppConfigKey key, const std::string& fallback) const;
    std::string GetValue(AppConfigKey key, const char* fallback) const { return GetValue(key, std::string(fallback)); }

    // For a length of time that is divided by: anything but a whole number of at least 1 gives the fallback.
    int GetPeriod(AppConfigKey key, int fallback) const;

    // The King Token chest track and its prices, and the tokens for each stage's King's quest. None is ever empty.
    const std::vector<std::string>& GetChestCycleIds() const { return _ktChestCycleIds; }
    const std::vector<int>& GetChestCost() const { return _ktChestCost; }
    const std::vector<int>& GetKTVictoryRewards() const { return _ktVictoryRewards; }

private:
    void LoadLine(const CSVLine& line) override;

    template <class T, class Convert>
    T Read(AppConfigKey key, const T& fallback, Convert convert) const;

    std::map<AppConfigKey, std::string> _values;
    std::vector<std::string> _ktChestCycleIds;
    std::vector<int> _ktChestCost;
    std::vector<int> _ktVictoryRewards;
};

}  // namespace pelrook
