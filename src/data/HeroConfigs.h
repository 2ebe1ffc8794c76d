// The playable heroes.
#pragma once

#include "common/config/Configs.h"
#include "data/Enums.h"

namespace pelrook {

class AppConfigs;

struct HeroConfig : ComparableConfig<HeroConfig> {
    std::string Name;
    std::string PowerId;

    // At card level 1, and what each further level adds.
    int HP = 0;
    int HPIncrement = 0;

    std::string WorldId;
    float MissRate = 0;
    pelrook::Rarity Rarity = pelrook::Rarity::Common;

    int GetHPMax(int level) const { return HP + (level - 1) * HPIncrement; }

    // The coins that a full heal costs.
    int GetHealPriceAmount(int level, int currentHP) const;

    std::string ToString() const;
};

class HeroConfigs : public Configs<HeroConfig> {
public:
    static constexpr const char* DefaultHeroId = "heroTheobald";

    HeroConfigs(std::string_view sheet, const AppConfigs& app);

    const HeroConfig* GetDefaultConfig() const { return Get(DefaultHeroId); }

private:
    void LoadLine(const CSVLine& line) override;

    int _hpIncrement;
};

}  // namespace pelrook
