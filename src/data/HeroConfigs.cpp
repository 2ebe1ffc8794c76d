#include "data/HeroConfigs.h"

#include "common/config/CSVFile.h"
#include "data/AppConfigs.h"

namespace pelrook {
namespace {

// Far more than any hero has: a hero's HP grows with its level and its heal is priced per HP, and neither may overflow.
constexpr int MostHP = 1'000'000;

int HPWithinBounds(int hp) {
    return std::clamp(hp, 0, MostHP);
}

}  // namespace

int HeroConfig::GetHealPriceAmount(int level, int currentHP) const {
    constexpr int CoinsPerHP = 10;
    const int max = GetHPMax(level);
    return std::max(0, std::min(max - currentHP, max)) * CoinsPerHP;
}

std::string HeroConfig::ToString() const {
    return fmt::format("[HeroConfig] Id = {}, Name = {}, HP = {}, MissRate = {}, ", Id, Name, HP, MissRate);
}

HeroConfigs::HeroConfigs(std::string_view sheet, const AppConfigs& app)
    : Configs(ConfigType::Hero), _hpIncrement(HPWithinBounds(app.GetValue(AppConfigKey::HeroHPIncrement, 5))) {
    LoadFromText(sheet);
}

void HeroConfigs::LoadLine(const CSVLine& line) {
    if (!line.GetBool("Enabled")) return;
    HeroConfig& hero = AddNew(line.GetString("Id"));
    hero.HP = HPWithinBounds(line.GetInt("Hp"));
    hero.HPIncrement = _hpIncrement;
    hero.Name = line.GetString("Name");
    hero.WorldId = line.GetString("WorldId");
    hero.MissRate = line.GetFloat("MissRate");
    hero.PowerId = line.GetString("PowerId");
    hero.Rarity = line.GetEnum("Rarity", Rarity::Common);
}

}  // namespace pelrook
