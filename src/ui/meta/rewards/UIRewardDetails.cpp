/*
 * Shows what a reward changed: a loot's total, or the experience bar of a weapon or hero card. An
 * Init method clears the last reward and sets the panel to the state before this one, then
 * OnRewardRevealed plays the change up to the present state. The credited card and a rebuilt
 * previous copy are held in between, and at most one of weapon, hero and loot is in play at a
 * time. The animations live in two tween handles, which HideAllPanels kills and CompleteAnim runs
 * to their end.
 */
#include "ui/meta/rewards/UIRewardDetails.h"

#include <fmt/core.h>

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/StringUtils.h"
#include "common/utils/TransformExtensions.h"
#include "data/LootConfigs.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

// The pause between the reveal and the first change, shared by the loot total, the bar and the
// level-up.
constexpr float AnimationDelay = 0.25f;
constexpr float BarSeconds = 0.3f;
constexpr float FlashSeconds = 0.5f;
constexpr float BadgePopSeconds = 0.3f;

}  // namespace

PELROOK_COMPONENT(UIRewardDetails);

void UIRewardDetails::InitLoot(const LootData& loot, int amountDelta) {
    HideAllPanels();
    // Set after HideAllPanels, which puts this total back to zero.
    _newLootAmount = loot.Amount();
    // A total of 150 with a delta of 50 opens at 100 and later jumps to 150. The amount is widened
    // to 64 bits so that the subtraction can't overflow an int.
    const int64_t before = int64_t{loot.Amount()} - amountDelta;
    _lootAmountText->SetText(amountDelta == loot.Amount() ? "0" : StringUtils::GroupDigitsPadded(before));
    _lootImage->SetSprite("UI/" + loot.Id());
    _lootNameText->SetText(fmt::format("Your {}:", ToLower(loot.Title())));
    // King tokens fill the texts like other loot, but their panel stays hidden.
    _lootPanel->SetActive(loot.Id() != LootConfigs::LOOT_KING_TOKEN);
}

void UIRewardDetails::InitWeapon(WeaponData& weapon, int xpDelta) {
    HideAllPanels();
    _weapon = weapon;
    // The weapon already holds the reward's experience, so the manager builds a copy from before
    // xpDelta; the copy is owned here until the next HideAllPanels.
    _previousLevelWeaponData = App::Instance().GetPlayer().WeaponManager().GetWeaponPreviousLevel(weapon, xpDelta);
    InitCard(_weaponBlock, weapon, *_previousLevelWeaponData);
}

void UIRewardDetails::InitHero(HeroData& hero, int xpDelta) {
    HideAllPanels();
    _hero = hero;
    _previousHeroData = App::Instance().GetPlayer().HeroManager().GetHeroPreviousHero(hero, xpDelta);
    InitCard(_heroBlock, hero, *_previousHeroData);
}

void UIRewardDetails::InitCard(CardBlock& block, const CardData& card, const CardData& previous) {
    // The level is the current one, while the bar and its text start from the previous state.
    block.LevelText->SetText("LEVEL " + std::to_string(card.Level()));
    block.XPProgressText->SetText(previous.NextLevelProgressString());
    block.XPSlider->SetValue(previous.NextLevelObjective01());
    if (block.LevelUpBadge) block.LevelUpBadge->SetVisible(false, false);
    block.Panel->SetActive(true);
}

void UIRewardDetails::HideAllPanels() {
    // Killed rather than completed, so that OnBarFilled doesn't run for a card that is going away.
    // Killing the flash also gives the bar its resting colour back through OnKill.
    _xpAnimationTweener.Kill();
    _xpSliderForegroundTweener.Kill();
    _xpAnimationTweener = {};
    _xpSliderForegroundTweener = {};
    _previousLevelWeaponData.reset();
    _weapon = nullptr;
    _previousHeroData.reset();
    _hero = nullptr;
    _newLootAmount = 0;
    _lootPanel->SetActive(false);
    _weaponBlock.Panel->SetActive(false);
    _heroBlock.Panel->SetActive(false);
    _levelUpText->SetAlpha(0);
    _weaponBlock.LevelUpPanel->SetActive(false);
    _heroBlock.LevelUpPanel->SetActive(false);
}

// A card whose level rose plays the level-up routine, one on the same level just fills its bar,
// and without a card the loot total is brought up to date.
void UIRewardDetails::OnRewardRevealed() {
    if (_weapon && _previousLevelWeaponData) {
        if (_previousLevelWeaponData->Level() < _weapon->Level()) {
            StartRoutine(WeaponLevelUpCR());
            return;
        }
        return AnimateCard(_weaponBlock, *_weapon, *_previousLevelWeaponData);
    }
    if (_hero && _previousHeroData) {
        if (_previousHeroData->Level() < _hero->Level()) {
            StartRoutine(HeroLevelUpCR());
            return;
        }
        return AnimateCard(_heroBlock, *_hero, *_previousHeroData);
    }
    if (_newLootAmount == NoLootAmount) return;
    RoutineExtensions::Execute(this, AnimationDelay, [this] { ShowLootTotal(); });
}

void UIRewardDetails::ShowLootTotal() {
    _lootAmountText->SetText(StringUtils::GroupDigitsPadded(_newLootAmount));
    Punch(_lootAmountText);
}

// The bar grows from where the card stood before the reward; a bar that fills up flashes, and the upgrade badge comes
// when the player can pay for the upgrade.
void UIRewardDetails::AnimateCard(CardBlock& block, const CardData& card, const CardData& previous) {
    const bool isBadgeAllowed = card.XPObjectiveReached() && App::Instance().GetPlayer().LootManager().CanAfford(
                                                                 LootConfigs::LOOT_COIN, card.GetLevelUpPriceAmount());
    const float from = previous.NextLevelObjective01();
    // Going from 0.8 to 1 counts as just filled, and the badge then waits for the bar to arrive.
    // Going from 1 to 1 does not, so an affordable upgrade shows its badge at once.
    const bool justFilled = from < 1 && card.NextLevelObjective01() >= 1;
    block.XPSlider->SetValue(from);
    if (!justFilled && isBadgeAllowed && block.LevelUpBadge) block.LevelUpBadge->SetVisible(true, true);
    _xpAnimationTweener = FillBar(block, from, card.NextLevelObjective01())
                              .Delayed(AnimationDelay)
                              .Eased(Ease::InSine)
                              .OnComplete(this, [this, &block, &card, justFilled, isBadgeAllowed] {
                                  OnBarFilled(block, card, justFilled, isBadgeAllowed);
                              });
}

void UIRewardDetails::OnBarFilled(CardBlock& block, const CardData& card, bool justFilled, bool isBadgeAllowed) {
    block.XPProgressText->SetText(card.NextLevelProgressString());
    Punch(block.XPProgressText);
    if (justFilled) {
        App::Instance().GetMenuEvents().CardXpSliderFilledEvent.Raise();
        // A flash still running is ended first, so that restColor is read from the bar at rest and
        // not from a half-white one.
        _xpSliderForegroundTweener.Complete();
        const Ref<Image> foreground = block.XPSliderForegroundImage;
        const Color restColor = foreground->GetColor();
        _xpSliderForegroundTweener = Tweens::Tint(foreground, Color::White, FlashSeconds)
                                         .Eased(Ease::Flash, 4)
                                         .OnKill(this, [foreground, restColor] {
                                             if (foreground) foreground->SetColor(restColor);
                                         });
        if (isBadgeAllowed && block.LevelUpBadge) {
            block.LevelUpBadge->SetVisible(true, true);
            if (block.LevelUpBadge->GetNode().IsActive()) {
                TransformExtensions::BerpIn(block.LevelUpBadge->GetNode(), BadgePopSeconds);
            }
        }
    }
    _xpAnimationTweener = {};
}

Routine UIRewardDetails::WeaponLevelUpCR() {
    _weaponBlock.OldValueText->SetText(std::to_string(_previousLevelWeaponData->GetDamage()));
    co_await LevelUpCR(&_weaponBlock, _weapon.Get());
}

Routine UIRewardDetails::HeroLevelUpCR() {
    _heroBlock.OldValueText->SetText(std::to_string(_previousHeroData->GetHPMax()));
    co_await LevelUpCR(&_heroBlock, _hero.Get());
}

// The previous state that the managers build keeps the card's level, so only a caller that passes a card whose level
// rose comes here.
Routine UIRewardDetails::LevelUpCR(CardBlock* block, const CardData* card) {
    co_await Seconds(AnimationDelay);
    block->XPProgressText->SetText("0/" + std::to_string(card->XPNeeded()));
    // The previous bar belonged to the level below, so filling starts from empty.
    block->XPSlider->SetValue(0);
    _xpAnimationTweener = FillBar(*block, 0, card->NextLevelObjective01());
    // The wait is on a copy, because HideAllPanels and CompleteAnim clear the member while the
    // routine may still be waiting.
    const Tween filling = _xpAnimationTweener;
    co_await filling;
    block->XPProgressText->SetText(card->NextLevelProgressString());
    Punch(block->XPProgressText);
}

// The order matters: completing the bar runs OnBarFilled, which can start the flash, and the
// second line then finds that flash and ends it too. Taking each handle out first leaves the
// member free for what the callbacks write to it.
void UIRewardDetails::CompleteAnim() {
    std::exchange(_xpAnimationTweener, {}).Complete();
    std::exchange(_xpSliderForegroundTweener, {}).Complete();
}

Tween UIRewardDetails::FillBar(const CardBlock& block, float from, float to) {
    const Ref<Slider> slider = block.XPSlider;
    return Tweens::Value<float>(slider.Get(), from, to, BarSeconds, [slider](float value) { slider->SetValue(value); });
}

void UIRewardDetails::Punch(const Ref<Text>& text) {
    Tweens::PunchScale(text, 0.3f, 0.2f, 10, 1);
}

// Weapon and Hero have the same layout under their own root. Only the badge is optional, which is
// why the other methods check it for null before use.
void UIRewardDetails::DescribeBlock(Fields& fields, CardBlock& block, std::string_view path) {
    const std::string at(path);
    fields.Child(block.Panel, at);
    fields.Child(block.LevelText, at + "/Level");
    fields.Child(block.XPSlider, at + "/XP");
    fields.Child(block.XPSliderForegroundImage, at + "/XP/FillArea/Fill");
    fields.Child(block.XPProgressText, at + "/XP/Progress");
    fields.Child(block.LevelUpPanel, at + "/LevelUp");
    fields.Child(block.OldValueText, at + "/LevelUp/Old");
    fields.OptionalChild(block.LevelUpBadge, at + "/Badge");
}

void UIRewardDetails::Describe(Fields& fields) {
    fields.Child(_lootPanel, "Loot");
    fields.Child(_lootNameText, "Loot/Name");
    fields.Child(_lootAmountText, "Loot/Amount");
    fields.Child(_lootImage, "Loot/Icon");
    fields.Child(_levelUpText, "LevelUpText");
    DescribeBlock(fields, _weaponBlock, "Weapon");
    DescribeBlock(fields, _heroBlock, "Hero");
}

}  // namespace pelrook
