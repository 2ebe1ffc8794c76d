/*
 * Plays the unveiling of one reward. Show resets the card, fills it while it is still hidden, puts
 * the menu on the rewards stack and starts a chain of tweens: the face-down card grows, then
 * shrinks, and its end calls Reveal, which brings out the face, the details, the ray and the
 * count. A tap before that runs the chain to its end at once; a tap after it hides the menu, and
 * OnPop runs the caller's callback. Two tween handles carry the chain, and the active state of the
 * tap label tells which phase the panel is in.
 */
#include "ui/meta/rewards/UIRewardPanel.h"

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/StringUtils.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "data/RarityColors.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/rewards/UIRewardDetails.h"

namespace pelrook {
namespace {

using GameConstant::Rgb;

constexpr Color BackgroundColor1 = Rgb(0xca9281);
constexpr Color BackgroundColor2 = Rgb(0xf7e6c8);
constexpr Color DefaultTitleColor = Rgb(0xc38e6c);
constexpr Color DefaultCardColor1 = Rgb(0xc38f6d);
constexpr Color DefaultCardColor2 = Rgb(0xf4d4b1);
constexpr Color HeroTitleColor = Rgb(0xbe5d88);
constexpr Color HeroCardColor1 = Rgb(0x4c6684);
constexpr Color HeroCardColor2 = Rgb(0x758aa1);

// The face-down card bounces in after a pause, waits, and shrinks away: 1.05 s in all.
constexpr float HiddenCardDelay = 0.2f;
constexpr float HiddenCardGrowSeconds = 0.4f;
constexpr float HiddenCardShrinkSeconds = 0.25f;
// The scale at which the revealed card settles, coming down from 2.
constexpr float RevealedCardScale = 1.5f;
// A turn of 360 degrees in 9 seconds is 40 degrees a second.
constexpr float RaySecondsPerTurn = 9;
constexpr float FlashDelay = 0.05f;
constexpr float FlashSeconds = 0.08f;
// Measured from the reveal: the count runs from 0.25 s to 0.55 s, and the amount's scale is put
// back at 0.5 s.
constexpr float CountDelay = 0.25f;
constexpr float CountSeconds = 0.3f;
constexpr float CountPunchDelay = 0.5f;

}  // namespace

PELROOK_COMPONENT(UIRewardPanel);

Ref<UIRewardPanel> UIRewardPanel::Create(const Ref<Node>& parent) {
    Ref<UIRewardPanel> panel = Instantiate<UIRewardPanel>(Template, parent ? parent : FindAppCanvas());
    if (!panel) throw std::runtime_error(std::string("There is no screen ") + Template);
    return panel;
}

// Tables are unwrapped first, as deep as they are nested, until the reward they gave is reached. A
// null reward is logged and nothing else happens: the panel stays as it was and onClose is not
// stored.
void UIRewardPanel::Show(std::shared_ptr<Reward> reward, const Callback<Color, Color>& onBackground, Action onClose) {
    while (reward && reward->As<RewardTable>()) reward = reward->As<RewardTable>()->GetRedeemedReward();
    if (!reward) return Log::Error("UIRewardPanel.UIRewardPanel() is trying to show a NULL reward");
    _onClose = std::move(onClose);
    if (reward->GetRewardType() == RewardType::list) {
        Log::Warning("RewardList should has been handled before we try to display them!");
    } else if (reward->GetRewardType() == RewardType::table) {
        Log::Warning("RewardTable should has been handled before we try to display them!");
    }

    _backgroundColor1 = BackgroundColor1;
    _backgroundColor2 = BackgroundColor2;
    _detailsPanel->SetActive(false);
    // Boosts and unhandled kinds call none of the details' Init methods, so without this the last
    // card's details would come up again.
    _detailsPanel->HideAllPanels();
    if (onBackground) onBackground(_backgroundColor1, _backgroundColor2);

    ResetCard();
    // FillCard sets only what its kind needs and leans on ResetCard for the rest, so the reset has
    // to come first.
    FillCard(*reward);
    ShowOn(UIMenuStackRewards::Instance());

    _particles->Stop();
    _particles->Clear();
    _particles->SetActive(false);
    _titleText->SetActive(false);
    _rewardBoxTransform->SetActive(false);
    _tapToContinueLabel->SetActive(false);
    _newItemImage->GetNode().SetLocalScale(0);
    // Killed, since completing a half left from the last card would lead on to Reveal and bring
    // the new card out early.
    _rewardHiddenBoxTweenPart1.Kill();
    _rewardHiddenBoxTweenPart2.Kill();
    _rewardHiddenBoxTweenPart1 = {};
    _rewardHiddenBoxTweenPart2 = {};
    // Raised now and once more when the face-down card starts to shrink.
    App::Instance().GetMenuEvents().WeaponUnlockTranslatedEvent.Raise();
    AnimateHiddenCard();
}

// What a card of any kind starts from. A hero's card changes the card's picture, which the next card takes back.
void UIRewardPanel::ResetCard() {
    // The scene's own picture and gradient setting are noted on the first card, before a hero's
    // card can replace them.
    if (!_cardSprite) {
        _cardSprite = _cardBackgroundGradient->GetSprite();
        _cardGradientEnabled = _cardBackgroundGradient->GradientEnabled;
    }
    _cardBackgroundGradient->SetSprite(_cardSprite);
    _cardBackgroundGradient->GradientEnabled = _cardGradientEnabled;

    _weaponRangeText->SetEnabled(false);
    _weaponRangeImage->SetEnabled(false);
    _newItemImage->SetEnabled(false);
    _itemText->SetText("");
    // The count of a card tapped away before it has run would write over this one.
    std::exchange(_cardCountTween, {}).Kill();
    _amountText->SetText("");
    // Zero means no count: loot and boost cards leave it so, and StartCardCountAnimation then
    // returns at once.
    _cardCountTarget = 0;
    _cardBackgroundGradient->SetGradientColors(DefaultCardColor1, DefaultCardColor2);
    _backgroundGradientHiddenCard->SetGradientColors(DefaultCardColor1, DefaultCardColor2);
}

void UIRewardPanel::FillCard(const Reward& reward) {
    Player& player = App::Instance().GetPlayer();
    const GameConfigs& tables = player.Configs();
    // Shared by plain loot and free coins. Without a config, the loot's id serves as its title.
    const auto showLoot = [&](const std::string& lootId, int amount) {
        _hiddenRewardText->SetText("Loot");
        _hiddenRewardText->SetColor(DefaultCardColor1);
        _itemImage->SetSprite("UI/UI_reward_" + lootId);
        _itemText->SetText(reward.ToString());
        const LootConfig* config = tables.Loots.Get(lootId);
        SetTitle(config ? config->Title : lootId, DefaultTitleColor);
        _detailsPanel->InitLoot(player.LootManager().GetLoot(lootId), amount);
    };
    // The reward is credited already, so a card is new when all its experience came from it: 5
    // cards with an experience of 5 are a first find, 5 with 12 mean that 7 were there before.
    const auto isNew = [](const CardData& card, int count) { return card.IsNew() && card.XP() == count; };

    if (const auto* loot = reward.As<RewardLoot>()) {
        showLoot(loot->LootId, loot->LootAmount);
    } else if (const auto* coins = reward.As<RewardFreeCoins>()) {
        showLoot(LootConfigs::LOOT_COIN, coins->CoinsAmount);
    } else if (const auto* weaponCard = reward.As<RewardWeapon>()) {
        WeaponData* weapon = player.WeaponManager().GetWeapon(weaponCard->WeaponId);
        // An unknown weapon leaves an empty title and the default card, with no details and no
        // count.
        if (!weapon) return SetTitle("", DefaultTitleColor);
        const WeaponRangeType range = weapon->Config.RangeType;
        const std::string rangeName = ToString(range);
        const Color color1 = Extensions::ToColor1(range);
        const Color color2 = Extensions::ToColor2(range);
        _hiddenRewardText->SetText(rangeName);
        _hiddenRewardText->SetColor(color1);
        _itemImage->SetSprite("UI/UI_reward_" + weapon->Id());
        SetTitle(weapon->Config.Title, color1);
        _detailsPanel->InitWeapon(*weapon, weaponCard->CardCount);
        _cardCountTarget = weaponCard->CardCount;
        _weaponRangeText->SetText(rangeName + " Range");
        _weaponRangeImage->SetSprite("UI/iconWeaponRange" + rangeName);
        _weaponRangeText->SetEnabled(true);
        _weaponRangeImage->SetEnabled(true);
        _cardBackgroundGradient->SetGradientColors(color1, color2);
        _backgroundGradientHiddenCard->SetGradientColors(color1, color2);
        _newItemImage->SetEnabled(isNew(*weapon, weaponCard->CardCount));
    } else if (const auto* heroCard = reward.As<RewardHero>()) {
        HeroData* hero = player.HeroManager().GetHeroData(heroCard->HeroId);
        if (!hero) return SetTitle("", DefaultTitleColor);
        _hiddenRewardText->SetText("Hero");
        _hiddenRewardText->SetColor(DefaultCardColor1);
        _itemImage->SetSprite("Heroes/portrait_" + hero->Id());
        SetTitle(hero->Config.Name, HeroTitleColor);
        _detailsPanel->InitHero(*hero, heroCard->CardCount);
        _cardCountTarget = heroCard->CardCount;
        _newItemImage->SetEnabled(isNew(*hero, heroCard->CardCount));
        // A picture takes the place of the gradient here; ResetCard undoes both for the next card.
        _cardBackgroundGradient->SetSprite("UI/portrait_bg_" + StringUtils::ToLowerFirst(ToString(Rarity::Common)));
        _cardBackgroundGradient->GradientEnabled = false;
        _cardBackgroundGradient->SetGradientColors(HeroCardColor1, HeroCardColor2);
        _backgroundGradientHiddenCard->SetGradientColors(HeroCardColor1, HeroCardColor2);
    } else if (const auto* boost = reward.As<RewardBoost>()) {
        // A boost fills one slot of the fight bonuses, so a card holds exactly one.
        _hiddenRewardText->SetText("Boost");
        _hiddenRewardText->SetColor(DefaultCardColor1);
        _itemImage->SetSprite(BoostManager::GetUIImagePath(boost->BoostId));
        _itemText->SetText("×1");
        const LootConfig* config = tables.Loots.Get(boost->BoostId);
        SetTitle(config ? config->Title : boost->BoostId, DefaultTitleColor);
    } else {
        // A kind without a branch is still shown, with an empty title and the default colours, so
        // the chain runs on and the panel can be closed as usual.
        SetTitle("", DefaultTitleColor);
        Log::Warning("SHOW REWARD NOT HANDLED: reward: {}, reward.RewardType = {}", reward.ToString(),
                     ToString(reward.GetRewardType()));
    }
}

// The title's own text is the face; the texts below it, which tint its lower half, wear the card's colour.
void UIRewardPanel::SetTitle(const std::string& title, Color color) {
    const std::string shown = ToUpper(title);
    for (const Ref<Text>& text : _titleText->GetNode().GetAllInChildren<Text>()) {
        text->SetText(shown);
        if (text != _titleText) text->SetColor(color);
    }
}

void UIRewardPanel::AnimateHiddenCard() {
    Node& hidden = *_rewardBoxHiddenTransform;
    // The node stays inactive through the delay and is switched on when the tween starts, so the
    // tiny card isn't seen waiting.
    hidden.SetActive(false);
    hidden.SetLocalScale(0.05f);
    _rewardHiddenBoxTweenPart1 = Tweens::Scale(hidden, 1.25f, HiddenCardGrowSeconds)
                                     .Eased(Ease::OutElastic, 1.7f, 0.5f)
                                     .Delayed(HiddenCardDelay)
                                     .OnStart(this, [this] { _rewardBoxHiddenTransform->SetActive(true); })
                                     .OnComplete(this, &UIRewardPanel::OnHiddenCardShrunk);
}

// The second half of the face-down card's life: it shrinks away and the reward comes out.
void UIRewardPanel::OnHiddenCardShrunk() {
    _rewardHiddenBoxTweenPart2 =
        Tweens::Scale(_rewardBoxHiddenTransform, 0.2f, HiddenCardShrinkSeconds)
            .Delayed(HiddenCardDelay)
            .OnStart(this, [] { App::Instance().GetMenuEvents().WeaponUnlockTranslatedEvent.Raise(); })
            .OnComplete(this, [this] {
                Reveal();
                _rewardBoxHiddenTransform->SetActive(false);
            });
}

void UIRewardPanel::Reveal() {
    if (_newItemImage->IsEnabled()) {
        _newItemImage->GetNode().SetLocalScale(0);
        Tweens::Scale(_newItemImage, 1, 0.4f).Eased(Ease::OutElastic, 1.5f, 0.25f);
    }
    _titleText->SetActive(true);
    FlashScreen();

    Node& card = *_rewardBoxTransform;
    card.SetLocalScale(2);
    card.SetActive(true);
    Tweens::Scale(card, RevealedCardScale, 0.32f).Eased(Ease::OutElastic);

    _detailsPanel->SetActive(true);
    _detailsPanel->OnRewardRevealed();
    // This also switches taps from hurrying the card to closing the panel, see IsRevealed.
    _tapToContinueLabel->SetActive(true);
    App::Instance().GetMenuEvents().WeaponUnlockRevealedEvent.Raise(*_fxPivot, _newItemImage->IsEnabled());

    _rayImage->SetActive(true);
    _particles->SetActive(true);
    _particles->Play();
    StartCardCountAnimation();
    // The ray may still be turning from the card before, as Show doesn't stop it; a second tween
    // would add its turn to the first.
    if (!_rayTweener.IsRunning()) {
        _rayTweener = Tweens::RotateBy(_rayImage, -360, RaySecondsPerTurn)
                          .Eased(Ease::Linear)
                          .Relative()
                          .Looped(Tween::Forever, LoopType::Incremental)
                          .OnKill(this, [this] { _rayTweener = {}; });
    }
}

// A white flash over the whole screen, where the scene has the picture for it.
void UIRewardPanel::FlashScreen() {
    if (!_fullScreenImage) return;
    _fullScreenImage->SetEnabled(true);
    _fullScreenImage->SetColor(Color::White);
    Tweens::Fade(_fullScreenImage, 0, FlashSeconds).Delayed(FlashDelay).OnComplete(this, [this] {
        // The picture is switched off before its full white is restored, so the restored colour
        // isn't seen.
        _fullScreenImage->SetEnabled(false);
        _fullScreenImage->SetColor(Color::White);
    });
}

void UIRewardPanel::StartCardCountAnimation() {
    if (_cardCountTarget <= 0) return;
    _amountText->SetText("");
    // For a target of 5 the text runs from ×1 to ×5. Unscaled, the count keeps its pace when the
    // game's time scale changes. The handle is kept so that ResetCard can kill it.
    _cardCountTween = Tweens::Value<int>(this, 1, _cardCountTarget, CountSeconds,
                                         [this](int count) { _amountText->SetText("×" + std::to_string(count)); })
                          .Delayed(CountDelay)
                          .Unscaled();
    // A punch of no length: it only puts the scale back.
    Tweens::PunchScale(_amountText, 0.6f, 0, 10, 1).Delayed(CountPunchDelay).OnComplete(this, [this] {
        _amountText->GetNode().SetLocalScale(1);
    });
}

void UIRewardPanel::OnCloseButtonClicked() {
    // A tap on the revealed card closes the panel; the ray is an endless tween and has to be
    // stopped explicitly.
    if (IsRevealed()) {
        StopRay();
        _particles->SetActive(false);
        _particles->Stop();
        Hide();
        return;
    }
    // Completing the first half makes the second, and completing that reveals the card.
    const Tween part1 = std::exchange(_rewardHiddenBoxTweenPart1, {});
    part1.Complete();
    // Read only after part1 is completed, since OnHiddenCardShrunk stores the second half there.
    // Taken any earlier, the handle would be empty and the tap would stop short of the reveal.
    const Tween part2 = std::exchange(_rewardHiddenBoxTweenPart2, {});
    part2.Complete();
    // By now Reveal has started the details' animations; this ends the bar and its flash as well.
    _detailsPanel->CompleteAnim();
}

// Show switches the label off and Reveal switches it on, so it doubles as the phase flag. Its own
// state is read, not that of its parents.
bool UIRewardPanel::IsRevealed() const {
    return _tapToContinueLabel->IsActiveSelf();
}

void UIRewardPanel::StopRay() {
    _rayTweener.Kill();
    _rayTweener = {};
    _rayImage->SetActive(false);
}

void UIRewardPanel::Describe(Fields& fields) {
    fields.Child(_titleText, "Title");
    fields.Child(_rewardBoxTransform, "Card");
    fields.Child(_cardBackgroundGradient, "Card/Background");
    fields.Child(_itemImage, "Card/Picture");
    fields.Child(_itemText, "Card/Item");
    fields.Child(_amountText, "Card/Amount");
    fields.Child(_newItemImage, "Card/New");
    fields.Child(_weaponRangeImage, "Card/Range/Icon");
    fields.Child(_weaponRangeText, "Card/Range/Label");
    fields.Child(_rewardBoxHiddenTransform, "HiddenCard");
    fields.Child(_backgroundGradientHiddenCard, "HiddenCard");
    fields.Child(_hiddenRewardText, "HiddenCard/Label");
    fields.Child(_buttonClose, "Tap");
    fields.Child(_tapToContinueLabel, "TapToContinue");
    fields.Child(_rayImage, "Ray");
    fields.Child(_fxPivot, "FxPivot");
    fields.Child(_particles, "Particles");
    fields.Child(_detailsPanel, "Details");
}

void UIRewardPanel::OnCreate() {
    UIMenu::OnCreate();
    SortingOrder = GameConstant::SortingLayer_RewardMenu;
    _buttonClose->OnClick(this, &UIRewardPanel::OnCloseButtonClicked);
    // The back key acts as a tap: it hurries an unrevealed card and closes a revealed one.
    _buttonClose->ActivateOnBackKey();
    // Looked up outside the panel's own nodes and left null when the scene has no such node;
    // FlashScreen checks for that.
    if (const Ref<Node> effects = Scenes::Find("FullScreenEffects")) _fullScreenImage = effects->Get<Image>();
}

void UIRewardPanel::OnPop() {
    // The callback is taken out before it runs, so it runs once at most, and one set by a Show
    // from inside it isn't lost.
    if (Action onClose = std::exchange(_onClose, {})) onClose();
    UIMenu::OnPop();
}

}  // namespace pelrook
