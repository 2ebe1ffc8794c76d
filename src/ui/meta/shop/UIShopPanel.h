// The shop page: the starter packs not bought yet, the chest row, the ruby packs and the coin packs, in one column that
// scrolls. Ruby packs and the starter pack go to the platform's store, whose delivery the home screen shows; coin packs
// and chests are paid from the wallet here, and their rewards are revealed by this page.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/home/MetaScreens.h"

namespace pelrook {

class ChestData;
class Image;
class IRewardsController;
class PlayerChestManager;
class ScrollView;
class Text;
class UIGameButton;
class UIShopPanelBoxChest;
class UIShopPanelBoxChestDaily;
struct ShopProductConfig;
enum class TransactionReason;

// A pack: its picture on its background, what it gives and its price.
class UIShopPanelBox : public Component {
public:
    static constexpr const char* Template = "UI/ShopBox";

    const Ref<UIGameButton>& Button() const { return _button; }

    // A store price loses the characters that its font cannot draw.
    void UpdateProduct(std::string price, const std::string& description, const std::string& imagePath,
                       Color priceColor, Color descriptionColor, const std::string& bonus,
                       const std::string& backgroundPath, bool isInApp);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<UIGameButton> _button;
    Ref<Text> _priceText;
    Ref<Text> _descriptionColoredText;
    Ref<Image> _productImage;
    Ref<Image> _backgroundImage;
    Ref<Node> _bonusBadge;
    Ref<Text> _bonusText;
};

// The starter pack: its contents are drawn in its template, and only the price is filled in.
class UIShopPanelBoxStarterPack : public Component {
public:
    static constexpr const char* Template = "UI/ShopBoxStarterPack";

    const Ref<UIGameButton>& Button() const { return _button; }

    void UpdateProduct(const std::string& price, Color priceColor);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _priceText;
    Ref<UIGameButton> _button;
};

class UIShopPanel : public UIMenuPage, public IShopScreen {
public:
    // The shop under the application canvas, inactive ones too; null, with a warning, when there is none.
    static Ref<UIShopPanel> Get();

    // Once. The home screen's shop does it by itself when it is first shown.
    void Init(PlayerChestManager& chestManager, IRewardsController& menuRewardController);

    // Open the shop at that section. A shop that is on the stack already, even under a popup, is not pushed again,
    // and scrolls there at its next push.
    void ShowRubies();
    void ShowCoins();
    void ShowSection(ShopSection section) override;

    void RefreshProducts();
    void UpdateContent();
    void OnProductClicked(const ShopProductConfig& product);
    static int GetCoinsPackRewardAmount(const ShopProductConfig& product);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnPush() override;

private:
    void RefreshStarterPack();
    void RefreshRubies();
    void RefreshCoins();
    void ShowUnlessStacked();

    void OnDailyChestButtonClicked();
    void OnPremiumButtonClicked(const std::string& chestId);
    void TryPurchase(ChestData& chest);
    void RedeemChestReward(const ChestData& chest, const std::vector<std::string>& rewardIds, TransactionReason reason);
    void BuyWithLoot(const ShopProductConfig& product);
    void SnapTo(const Ref<Node>& target);
    void OnCloseButtonClicked();

    Ref<UIGameButton> _closeButton;
    Ref<Node> _starterPackContent;
    Ref<Node> _rubiesContent;
    Ref<Node> _coinsContent;
    Ref<UIShopPanelBoxChestDaily> _chestDaily;
    Ref<UIShopPanelBoxChest> _chestPremium1;
    Ref<UIShopPanelBoxChest> _chestPremium2;
    Ref<ScrollView> _scroller;
    IRewardsController* _menuRewardController = nullptr;
    PlayerChestManager* _chestManager = nullptr;
    std::map<std::string, Ref<UIShopPanelBox>> _productBoxes;
    std::map<std::string, Ref<UIShopPanelBoxStarterPack>> _productStarterPackBoxes;
    Ref<Node> _scrollerTarget;
};

}  // namespace pelrook
