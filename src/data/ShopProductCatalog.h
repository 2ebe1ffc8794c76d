// What the shop sells: coins and heroes for rubies, and rubies and the starter pack through the platform's store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"

namespace pelrook {

PELROOK_ENUM(ShopProductType, Rubies, Coins, StarterPack, SpecialOfferHeroes);
PELROOK_ENUM(PurchaseType, Consumable, NonConsumable, Subscription);

struct ShopProductConfig {
    std::string Id;

    // The store's id for it; empty for a product that is bought with loot.
    std::string IAPId;

    std::string Title;
    std::string Description;
    std::string RewardId;
    std::string ImagePath;
    std::string PriceLootId;
    int PriceLootAmount = 0;
    std::string Bonus;

    // The hero of a hero offer.
    std::string ParamStr1;

    pelrook::PurchaseType PurchaseType = pelrook::PurchaseType::Consumable;
    ShopProductType IAPType = ShopProductType::Rubies;
    int Amount = 0;
    float CashValue = 0;

    bool IsInApp() const { return !IAPId.empty(); }
};

// The entries live as long as the process, and lists are in the shop's order.
namespace ShopProductCatalog {

std::vector<const ShopProductConfig*> GetAllConfigs();
std::vector<const ShopProductConfig*> GetProductConfigs(ShopProductType type);

// Null when no product has exactly this store id.
const ShopProductConfig* GetInAppConfig(std::string_view iapId);

}  // namespace ShopProductCatalog
}  // namespace pelrook
