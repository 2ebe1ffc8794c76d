// The heroes page: a tile for every hero of the table, locked or not, with the weekly hero offer above them. A tap on
// an unlocked hero opens its details, where it is upgraded, healed and given to a world. The page is kept: it is shown
// and hidden, and its tiles last as long as it does.
#pragma once

#include <map>
#include <string>

#include "engine/scene/Node.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/heroes/IHeroesScreen.h"

namespace pelrook {

class HeroData;
class Image;
class IRewardsController;
class Slider;
class Text;
class UIBadge;
class UIGameButton;
class UIHeroDetailsPopup;
class UIShopBoxHeroSpecialOffer;
struct HeroConfig;
struct ShopProductConfig;
struct SpecialOffer;

// One hero's tile: its portrait, level, hit points, card XP and badges, or how to unlock it.
class UIHeroesPanelBox : public Component {
public:
    Ref<UIHeroesPanelBox> Init(HeroData* heroData);

    HeroData* GetHeroData() const { return _hero; }
    UIGameButton& Button() const { return *_button; }
    void SetFocus(bool hasFocus) { _hasFocus = hasFocus; }

    void UpdateHeroStats();
    void UpdateHeroVisual();
    void Refresh();

    bool CanUpgrade() const;
    bool CanHeal() const;

protected:
    void Describe(Fields& fields) override;

private:
    void SetLevel(int level);
    void UpdateXPInfo();
    void UpdateBadges();
    void OnHeroHealed(HeroData& heroData, int healAmount, bool skipFX);
    void OnHeroLevelUp(const std::string& heroId);
    void OnCardUnlocked(const std::string& cardId);
    void OnCardXPCollected(const std::string& cardId);

    Ref<UIGameButton> _button;
    Ref<Text> _heroHPText;
    Ref<Text> _heroLevelText;
    Ref<Text> _xpProgressText;
    Ref<Image> _heroBGImage;
    Ref<Image> _heroImage;
    Ref<Slider> _xpSlider;
    Ref<Slider> _hpSlider;
    Ref<UIBadge> _badgeHeal;
    Ref<UIBadge> _badgeUpgrade;
    Ref<Image> _xpSliderFillImage;
    Ref<Text> _heroNameText;
    Ref<Text> _lockedImageText;
    Ref<Text> _lockedText;
    Ref<Node> _currentWorldBox;
    Ref<Text> _currentWorldText;
    HeroData* _hero = nullptr;
    // What the tile hears of the hero it shows.
    Lifetime _heroLife;
    bool _hasFocus = false;
};

class UIHeroesPanel : public UIMenuPage, public IHeroesScreen {
public:
    void Init(const std::string& worldId) override;
    void ShowHeroDetails(const std::string& heroId, const std::string& worldId) override;

    void OnCloseButtonClicked();
    void OnHeroBoxClicked(UIHeroesPanelBox& heroBox);
    void OnProductClicked(const ShopProductConfig& productConfig);
    void RefreshSpecialOffer();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnPush() override;

private:
    void BuildHeroBoxes();
    Ref<UIHeroesPanelBox> CreateHeroBox(const HeroConfig& heroConfig);
    void EnableRefresh();
    void ShowDetails(HeroData& hero, const std::string& worldId);
    void MaybeAddSpecialOffer(const SpecialOffer* offer);
    void SpecialOfferUpdated(const SpecialOffer* offer);
    void MaybeSetUpgradeBadgeAsSeen(const std::string& heroId);
    void MaybeSetHealBadgeAsSeen(const std::string& heroId);
    void Purchase(const ShopProductConfig& productConfig);
    IRewardsController& RewardController();

    Ref<UIGameButton> _closeButton;
    Ref<Node> _viewportContent;
    Ref<UIHeroDetailsPopup> _detailsPopup;
    Ref<Node> _specialOfferContent;
    Ref<Node> _separator;
    std::map<std::string, Ref<UIHeroesPanelBox>> _heroBoxes;
    std::string _worldId;
    Ref<UIShopBoxHeroSpecialOffer> _specialOfferBox;
    IRewardsController* _menuRewardController = nullptr;
};

}  // namespace pelrook
