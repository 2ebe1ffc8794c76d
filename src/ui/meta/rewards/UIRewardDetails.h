// The details under a revealed card: the new total of a loot, or the card's level and its experience bar filling up
// from where it stood before the reward. The rewards are credited already, so the "before" is worked out backwards.
#pragma once

#include <climits>
#include <memory>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class CardData;
class HeroData;
class Image;
class LootData;
class Slider;
class Text;
class UIBadge;
class WeaponData;

class UIRewardDetails : public Component {
public:
    // The total before a loot was set; nothing is counted up while it stands.
    static constexpr int NoLootAmount = INT_MIN;

    void InitLoot(const LootData& loot, int amountDelta);
    void InitWeapon(WeaponData& weapon, int xpDelta);
    void InitHero(HeroData& hero, int xpDelta);

    // Stops the animations where they are and hides everything.
    void HideAllPanels();
    void ShowPanel(const Ref<Node>& panel) { panel->SetActive(true); }

    void OnRewardRevealed();

    // Ends the bar's animations at once.
    void CompleteAnim();

protected:
    void Describe(Fields& fields) override;

private:
    // One card's level, its bar and its upgrade badge.
    struct CardBlock {
        Ref<Node> Panel;
        Ref<Text> LevelText;
        Ref<Slider> XPSlider;
        Ref<Image> XPSliderForegroundImage;
        Ref<Text> XPProgressText;
        Ref<Node> LevelUpPanel;
        Ref<Text> OldValueText;
        Ref<UIBadge> LevelUpBadge;
    };

    void DescribeBlock(Fields& fields, CardBlock& block, std::string_view path);
    void InitCard(CardBlock& block, const CardData& card, const CardData& previous);
    void AnimateCard(CardBlock& block, const CardData& card, const CardData& previous);
    Routine WeaponLevelUpCR();
    Routine HeroLevelUpCR();
    Routine LevelUpCR(CardBlock* block, const CardData* card);
    void OnBarFilled(CardBlock& block, const CardData& card, bool justFilled, bool isBadgeAllowed);
    void ShowLootTotal();
    static void Punch(const Ref<Text>& text);
    static Tween FillBar(const CardBlock& block, float from, float to);

    Ref<Node> _lootPanel;
    Ref<Text> _levelUpText;
    Ref<Text> _lootNameText;
    Ref<Text> _lootAmountText;
    Ref<Image> _lootImage;
    CardBlock _weaponBlock;
    CardBlock _heroBlock;

    Tween _xpAnimationTweener;
    Tween _xpSliderForegroundTweener;
    std::unique_ptr<WeaponData> _previousLevelWeaponData;
    Ref<WeaponData> _weapon;
    std::unique_ptr<HeroData> _previousHeroData;
    Ref<HeroData> _hero;
    int _newLootAmount = NoLootAmount;
};

}  // namespace pelrook
