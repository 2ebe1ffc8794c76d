/*
 * Holds the shop's products in one constant list that is built on first use, and finds entries in
 * it by type or by store id. Product fills in what products have in common, and ForRubies or
 * ForMoney then adds the price, so an empty IAPId is what marks a product sold for rubies. The
 * lookups hand out pointers into that list, which does not change once it is built.
 */
#include "data/ShopProductCatalog.h"

#include "common/utils/StringUtils.h"
#include "data/LootConfigs.h"

namespace pelrook::ShopProductCatalog {
namespace {

using enum ShopProductType;

// Reward id and image path both follow from the id, so renaming a product also moves these two.
// RewardConfigs creates its rows under RewardId.
ShopProductConfig Product(const std::string& id, const char* title, ShopProductType type, int amount) {
    const std::string name = StringUtils::ToUpperFirst(id);
    return {.Id = id,
            .Title = title,
            .RewardId = "reward" + name,
            .ImagePath = "UI/shop" + name,
            .IAPType = type,
            .Amount = amount};
}

ShopProductConfig ForRubies(ShopProductConfig product, int price) {
    product.PriceLootId = LootConfigs::LOOT_RUBY;
    product.PriceLootAmount = price;
    return product;
}

ShopProductConfig ForMoney(ShopProductConfig product, const std::string& storeId, float price) {
    product.IAPId = "com.kavro.pelrook." + storeId;
    product.CashValue = price;
    return product;
}

// "Lora" becomes the product productSpecialOfferHeroLora for the hero heroLora, at 250 rubies.
ShopProductConfig HeroOffer(const std::string& name) {
    ShopProductConfig offer = Product("productSpecialOfferHero" + name, "", SpecialOfferHeroes, 1);
    offer.ParamStr1 = "hero" + name;
    return ForRubies(offer, 250);
}

const std::vector<ShopProductConfig>& Products() {
    static const std::vector<ShopProductConfig> products = {
        ForRubies(Product("productCoins1", "Coins pack", Coins, 5000), 150),
        ForRubies(Product("productCoins2", "Coins pack", Coins, 15000), 375),
        ForRubies(Product("productCoins3", "Coins pack", Coins, 50000), 1000),
        ForMoney(Product("productRubies1", "Pack 1", Rubies, 160), "rubies1a", 2),
        ForMoney(Product("productRubies2", "Pack 2", Rubies, 450), "rubies2", 5),
        ForMoney(Product("productRubies3", "Pack 3", Rubies, 1300), "rubies3", 12),
        ForMoney(Product("productRubies4", "Pack 4", Rubies, 2600), "rubies4", 20),
        ForMoney(Product("productRubies5", "Pack 5", Rubies, 7700), "rubies5", 50),
        ForMoney(Product("productRubies6", "Pack 6", Rubies, 18000), "rubies6a", 100),
        ForMoney(Product("starterPack", "Starter Pack", StarterPack, 0), "starterpack", 5),
        HeroOffer("Lora"),
        HeroOffer("Nash"),
        HeroOffer("Aldrich"),
        HeroOffer("Gimmin"),
        HeroOffer("Rosie"),
        HeroOffer("Theobald"),
    };
    return products;
}

}  // namespace

std::vector<const ShopProductConfig*> GetAllConfigs() {
    std::vector<const ShopProductConfig*> all;
    for (const ShopProductConfig& product : Products()) all.push_back(&product);
    return all;
}

std::vector<const ShopProductConfig*> GetProductConfigs(ShopProductType type) {
    std::vector<const ShopProductConfig*> found = GetAllConfigs();
    // Erasing from the full list leaves the remaining products in their order.
    std::erase_if(found, [&](const ShopProductConfig* product) { return product->IAPType != type; });
    return found;
}

const ShopProductConfig* GetInAppConfig(std::string_view iapId) {
    for (const ShopProductConfig& product : Products()) {
        // Without the IsInApp test, an empty store id would match the first product that is sold
        // for rubies, productCoins1.
        if (product.IsInApp() && product.IAPId == iapId) return &product;
    }
    return nullptr;
}

}  // namespace pelrook::ShopProductCatalog
