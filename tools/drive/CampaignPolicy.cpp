#include <algorithm>

#include "drive/Campaign.h"

namespace pelrook::CampaignPolicy {
namespace {

// Below this share of its hit points, a hero may not survive an ordinary stage; a boss wants it nearly full.
constexpr float WoundedShare = 0.6f;
constexpr float BossShare = 0.9f;

// Too weak to fight: resting for the night is the better move.
constexpr float ExhaustedShare = 0.3f;

float Share(const HeroView& hero) {
    return hero.MaxHP > 0 ? static_cast<float>(hero.HP) / static_cast<float>(hero.MaxHP) : 1;
}

}  // namespace

bool ShouldHeal(const HeroView& hero, bool nextIsBoss) {
    if (hero.HealPrice <= 0 || hero.HP >= hero.MaxHP || hero.HealPrice > hero.Coins) return false;
    return Share(hero) < (nextIsBoss ? BossShare : WoundedShare);
}

std::optional<Offer> ChooseUpgrade(const std::vector<Offer>& offers, int coins, int healReserve) {
    const auto cheapest = std::ranges::min_element(offers, {}, &Offer::Price);
    if (cheapest == offers.end() || cheapest->Price + healReserve > coins) return std::nullopt;
    return *cheapest;
}

std::vector<std::string> ChooseWeapons(const std::vector<WeaponTile>& owned, const Losses& losses) {
    const auto worth = [&](const WeaponTile& tile) {
        const float strength = static_cast<float>(tile.Damage > 0 ? tile.Damage : tile.Level);
        const float markFactor = tile.Mark == Mark::Good ? 2.0f : tile.Mark == Mark::Bad ? 0.5f : 1.0f;
        const auto lost = losses.find(tile.Id);
        const int timesLost = lost == losses.end() ? 0 : lost->second;
        return std::tuple(strength * markFactor / static_cast<float>(1 + timesLost), tile.IsEquipped);
    };
    std::vector<std::string> chosen;
    for (int range = 0; range < 3; ++range) {
        const WeaponTile* best = nullptr;
        for (const WeaponTile& tile : owned) {
            if (tile.Range == range && (!best || worth(tile) > worth(*best))) best = &tile;
        }
        if (best && !best->IsEquipped) chosen.push_back(best->Id);
    }
    return chosen;
}

bool ShouldEndSitting(int fightsInSitting, int fightsPerSitting, const HeroView& hero) {
    if (fightsInSitting >= fightsPerSitting) return true;
    return Share(hero) < ExhaustedShare && hero.HealPrice > hero.Coins;
}

}  // namespace pelrook::CampaignPolicy
