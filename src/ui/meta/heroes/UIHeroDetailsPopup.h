// The two dialogs about one hero. The details show its level, hit points, card XP, power and the countdown to its next
// rest, and offer to upgrade it, to heal it and to give it to a world; the heal dialog heals it for coins or for a
// video. The details are kept by the screen that holds them; the heal dialog is made for each use.
#pragma once

#include <optional>
#include <string>

#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class HeroData;
class Image;
class Slider;
class Text;
class UIBadge;
class UIGameButton;
class UITimerLabel;
struct LootProfile;
enum class TransactionReason;

class UIHeroDetailsPopup : public UIMenuPopup {
public:
    // An empty world offers "SEND TO...", which opens the worlds list; a world offers "SELECT", which gives it the
    // hero.
    UIHeroDetailsPopup& Init(HeroData& heroData, const std::string& worldId);
    void ApplyHero(HeroData& heroData);

    void OnUpgradeButtonClicked();
    void OnHealButtonClicked();
    void OnSendToButtonClicked();
    void OnCloseButtonClicked() { Hide(); }

    void SetHero(const std::string& worldId);
    void GoToMap(const std::string& worldId);

    bool CanUpgrade() const;
    bool CanAffordUpgrade() const;
    bool IsDead() const;

    // Nothing raises it for this dialog.
    void OnVideoPlayFailed(const std::string& placementId);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPop() override;

private:
    void UpdateHeroStats();
    void UpdateHealingTimer();
    void OnHealingTimerEnded();
    void UpdateHeroVisual();
    void UpdateXPInfo();
    void UpdateBadges();
    void UpdateButtons();
    void PlayHealFX();
    void PlayUpgradeFX();
    Ref<Node> PlayFX(const char* path, Vec2 anchoredPosition);
    void OnLevelUp(const std::string& heroId);
    void OnHeroHealed(HeroData& heroData, int healAmount, bool skipFX);
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);

    Ref<Text> _title;
    Ref<Text> _levelText;
    Ref<Image> _upgradeArrowHP;
    Ref<Text> _hpText;
    Ref<Text> _hpBonusText;
    Ref<Image> _heroBGImage;
    Ref<Image> _heroImage;
    Ref<UIGameButton> _buttonHeal;
    Ref<UIGameButton> _buttonEquip;
    Ref<Text> _buttonEquipText;
    Ref<UIGameButton> _buttonClose;
    Ref<Slider> _xpSlider;
    Ref<Text> _xpProgressText;
    Ref<UIGameButton> _buttonUpgrade;
    Ref<Text> _buttonUpgradePriceText;
    Ref<Text> _passiveSkillText;
    Ref<Text> _skillTypeLabel;
    Ref<Slider> _hpSlider;
    Ref<Text> _hpSliderText;
    Ref<UIBadge> _healBadge;
    Ref<Text> _healingText;
    Ref<UITimerLabel> _healingTimer;
    HeroData* _heroData = nullptr;
    std::string _worldId;
    Tween _equipButtonPulseAnim;
    Ref<Node> _fxHeal;
    Ref<Node> _fxUpgrade;
    Sequence _levelUpTween;
    Tween _moveAnim;
    std::optional<Vec3> _upgradeBadgeDefaultPos;
    bool _isUpgradeResting = false;
};

class UIHeroHealDetailsPopup : public UIMenuPopup {
public:
    static Ref<UIHeroHealDetailsPopup> Create();

    UIHeroHealDetailsPopup& Init(HeroData& heroData);

    void OnHealLootButtonClicked();
    void OnHealAdsButtonClicked();

    bool IsFreeHealAvailable() const;
    bool CanAffordHeal() const;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    void UpdateHeroStats();
    void UpdateButtons();
    void OnHeroHealed(HeroData& heroData, int healAmount, bool skipFX);

    Ref<UIGameButton> _buttonClose;
    Ref<UIGameButton> _buttonHealLoot;
    Ref<Text> _buttonHealLootPriceText;
    Ref<UIGameButton> _buttonHealAds;
    Ref<Text> _buttonHealAdsPriceText;
    Ref<Slider> _hpSlider;
    Ref<Text> _hpSliderText;
    HeroData* _heroData = nullptr;
    bool _isVideoResting = false;
};

}  // namespace pelrook
