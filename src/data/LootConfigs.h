// The kinds of loot that the player can hold or win, and an amount of one of them.
#pragma once

#include "common/config/Configs.h"

namespace pelrook {

PELROOK_ENUM(LootType, currencySoft, currencyHard, currentItem);

struct LootConfig : ComparableConfig<LootConfig> {
    std::string Title;
    pelrook::LootType LootType = pelrook::LootType::currencySoft;

    // The most that the wallet holds; with 0 it takes none.
    int MaxCapacity = 0;

    // When above 0, the capacity for purchases and promo codes.
    int MaxCapacityHard = 0;
};

class LootConfigs : public Configs<LootConfig> {
public:
    static constexpr const char* LOOT_COIN = "lootCoin";
    static constexpr const char* LOOT_RUBY = "lootRuby";
    static constexpr const char* LOOT_SAPPHIRE = "lootSapphire";
    static constexpr const char* LOOT_WEAPON = "lootWeapon";
    static constexpr const char* LOOT_HERO = "lootHero";
    static constexpr const char* LOOT_KEY = "lootKey";
    static constexpr const char* LOOT_WORLD_KEY = "lootWorldKey";
    static constexpr const char* LOOT_KING_TOKEN = "lootKingToken";
    static constexpr const char* LOOT_CHECKPOINT = "lootCheckpoint";
    static constexpr const char* LOOT_LIFE = "lootLife";
    static constexpr const char* LOOT_LIFE_WEAPON = "lootLifeWeapon";
    static constexpr const char* LOOT_LIFE_MAX = "lootlifeMax";
    static constexpr const char* LOOT_BOOST_WEAPON_REPAIR = "lootBoostWeaponRepair";
    static constexpr const char* LOOT_BOOST_ATTACK_BONUS = "lootBoostAttackBonus";
    static constexpr const char* LOOT_BOOST_DOUBLE_SHAPE = "lootBoostDoubleShape";
    static constexpr const char* LOOT_BOOST_DOUBLE_ATTACK = "lootBoostDoubleAttack";
    static constexpr const char* LOOT_ITEM_BOMB = "lootItemBomb";

    explicit LootConfigs(std::string_view sheet) : Configs(ConfigType::Loot) { LoadFromText(sheet); }

private:
    void LoadLine(const CSVLine& line) override;
};

// A price, a balance or a gift.
struct LootProfile {
    std::string LootId;
    int Amount = 0;

    static LootProfile Create(std::string lootId, int amount) { return {std::move(lootId), amount}; }

    bool IsValid() const { return LootId != InvalidConfigId; }

    // The amount, with no digit for 0, and the loot's inline picture.
    std::string ToString() const;

    bool operator==(const LootProfile&) const = default;
};

}  // namespace pelrook
