/*
 * Binds the battle HUD's scene children, fills them from the fight's controller, and then answers
 * the fight's events and direct calls. Init has to come first: it stores the events, state and
 * level that the handlers read, subscribes to them and parks the moving parts. The resting
 * positions recorded while parking are the targets or base points of the later slides of the top
 * bar, pause button, victory banner and loot counters. Weapon and skip-button calls pass on to
 * their own panels, while tutorials report their end back to the fight as a game state message.
 */
#include "ui/battle/UIGameHUD.h"

#include <fmt/core.h>

#include "app/App.h"
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/turns/GameStateMessage.h"
#include "characters/Hero.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/StringUtils.h"
#include "data/GameConstant.h"
#include "data/LootConfigs.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/events/GameEvents.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/battle/UIBattleTutorials.h"
#include "ui/battle/UIGameBoostSelector.h"
#include "ui/battle/UIGameWeaponSelector.h"
#include "ui/battle/UIMenuGameHudPanel.h"
#include "ui/battle/UIMenuGameOverContinue.h"
#include "ui/battle/UIMenuPausePanel.h"
#include "ui/battle/UIPreFightPanel.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"

namespace pelrook {
namespace {

// A new hit sets the combo text to 90, and two linear beats take it down to 64 and back up to 76,
// where it rests. Each beat lasts ComboBeatSeconds, so the whole pop takes 0.12 seconds.
constexpr int ComboFontSize = 90;
constexpr int ComboSmallFontSize = 64;
constexpr int ComboRestFontSize = 76;
constexpr float ComboBeatSeconds = 0.06f;
// Caps the damage text and not the hit count: from 11 hits on, the details stay at +1000% while
// the counter keeps rising.
constexpr int MaxComboBonusHits = 10;
constexpr float LastTurnGrowSeconds = 0.22f;
constexpr float LastTurnFadeDelay = 1.3f;
constexpr float LastTurnFadeSeconds = 0.2f;
// A share of the banner's own height, by which it is parked under its resting place.
constexpr float VictoryBannerParkHeights = 0.8f;
constexpr float HideHUDDelay = 0.25f;
// From this many turns upward the number is plain white; below it the colour moves towards red.
constexpr int WhiteTurnCount = 5;

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

}  // namespace

PELROOK_COMPONENT(UISkipButtonPanel);
PELROOK_COMPONENT(UIGameHUD);

void UISkipButtonPanel::Describe(Fields& fields) {
    fields.Child(_skipButton, "SkipButton");
}

void UISkipButtonPanel::OnCreate() {
    _skipButton->OnClick(this, &UISkipButtonPanel::OnSkipButtonClicked);
}

void UISkipButtonPanel::Init(GameController& gameController) {
    _gameController = gameController;
}

void UISkipButtonPanel::Show() {
    // Finishes a slide still under way, so that two tweens never drive the same pivot.
    _visibilityTweener.Complete();
    _visibilityTweener = Tweens::PivotX(GetNode(), 0.5f, SlideSeconds);
}

void UISkipButtonPanel::Hide(bool instant) {
    _visibilityTweener.Complete();
    // An instant hide uses a tween of zero length and completes it at once, so the pivot is
    // already in place when the call returns.
    _visibilityTweener = Tweens::PivotX(GetNode(), HiddenPivot, instant ? 0 : SlideSeconds);
    if (instant) _visibilityTweener.Complete();
}

// The level ends as it stands: with the main quests done and the hero standing, a win. The popup acts once, and the
// controller ends a level only once.
void UISkipButtonPanel::OnSkipButtonClicked() {
    // The popup's action holds its own copy of the reference and tests it when it runs, since the
    // controller may be gone by the time the player confirms.
    const Ref<GameController> game = _gameController;
    UIMainQuestCompletedPopup::Create({this,
                                       [game] {
                                           if (game) game->OnEndGame();
                                       }})
        ->Show();
}

void UIGameHUD::Describe(Fields& fields) {
    // The only child that may be absent from the scene, which is why Init tests it before use.
    fields.OptionalChild(_hero, "HeroBar");
    fields.Child(_weaponSelector, "WeaponSelector");
    fields.Child(_topBar, "LevelTopBar");
    fields.Child(_specialPowerBar, "SpecialPowerBar");
    fields.Child(_specialPowerButton, "SpecialPowerButton");
    fields.Child(_comboText, "ComboText");
    fields.Child(_comboNameText, "ComboNameText");
    fields.Child(_comboDetailsText, "ComboDetailsText");
    fields.Child(_remainingTurnText, "TurnDisc/RemainingTurnText");
    fields.Child(_turnsCaption, "TurnDisc/TurnsCaption");
    fields.Child(_pauseButton, "PauseButton");
    fields.Child(_pausePanel, "PausePanel");
    fields.Child(_introPanel, "IntroPanel");
    fields.Child(_gameHudPabel, "GameHudPanel");
    fields.Child(_debugHUD, "DebugHUD");
    fields.Child(_victoryBanner, "VictoryBanner");
    fields.Child(_levelStateText, "LevelStateText");
    fields.Child(_mainQuest1Box, "MainQuest1");
    fields.Child(_mainQuest2Box, "MainQuest2");
    fields.Child(_secondaryQuestBox, "SecondaryQuest");
    fields.Child(_rubyCounter.Box, "RubyBarIngame");
    fields.Child(_ktCounter.Box, "KTBar");
    fields.Child(_kingTokenMainImage, "KingTokenMain");
    fields.Child(_kingTokenSecondaryImage, "KingTokenSecondary");
    // The amounts sit under their images in the node tree, so switching an image off takes its
    // number with it.
    fields.Child(_kingTokenMainText, "KingTokenMain/Amount");
    fields.Child(_kingTokenSecondaryText, "KingTokenSecondary/Amount");
    fields.Child(_skipButtonPanel, "SkipButtonPanel");
    fields.Child(_tutorialParent, "TutorialParent");
    fields.Child(_tutorialQuestsInfoButton, "TutorialQuestsInfoButton");
}

// The references are stored before anything else, because the helpers called further down read the
// level and the state from the members and not from the controller.
void UIGameHUD::Init(GameController& controller) {
    _gameController = controller;
    _gameEvents = &controller.Events();
    _gameState = controller.State();
    _level = controller.Level();
    GameState& state = *_gameState;

    InitQuestBoxes();
    _tutorialQuestsInfoButton->OnClick(this, &UIGameHUD::OnStartTutorialQuestsButtonClicked);
    _tutorialQuestsInfoButton->SetActive(false);
    if (_hero) _hero->SetActive(false);

    _pausePanel->Init(*_gameEvents, controller.Stats(), state, {});
    _gameHudPabel->Init(state);
    _weaponSelector->Init(controller.GetHero(), state, *_gameEvents, controller.GetHero().GetWeapons());
    _skipButtonPanel->Init(controller);
    _victoryBanner->SetAlpha(0);
    _topBar->Init(*_level, controller.Stats(), state);
    InitKingTokenRewards();
    // Before the first round has ended, the number comes from the level; after that OnRoundEnded
    // reads it from the game state.
    SetRemainingTurn(_level->TurnsCountBeforeGameOver());
    _specialPowerBar->Init(state);

    _gameEvents->LootDropEvent.Subscribe(this, &UIGameHUD::OnLootDrop);
    _gameEvents->ComboUpdatedEvent.Subscribe(this, &UIGameHUD::OnComboUpdated);
    _gameEvents->RoundStartedEvent.Subscribe(this, &UIGameHUD::OnRoundStarted);
    _gameEvents->RoundEndedEvent.Subscribe(this, &UIGameHUD::OnRoundEnded);
    // This event belongs to the game state, unlike the four above, which come from the fight's
    // shared events.
    state.SpecialPowerUpdatedEvent.Subscribe(this, &UIGameHUD::OnSpecialPowerUpdated);

    // Both panels are hidden without a slide, so that the fight opens with them already out of
    // view; the fight brings them in through ShowWeaponsMenu and ShowSkipButton.
    _weaponSelector->HideWeapons(true);
    _skipButtonPanel->Hide(true);
    _pauseButton->OnClick(this, &UIGameHUD::ShowPauseMenu);
    _pauseButton->ActivateOnBackKey();
    HideCombo();
    _levelStateText->SetEnabled(false);
    UpdateDebugHUD();
    // Runs while the bar, the button, the banner and the counters still stand where the scene put
    // them, because the first call takes those positions as the resting places.
    PrepareTransition();
}

// A level may lack a main or a secondary quest; its box then stays hidden.
void UIGameHUD::InitQuestBoxes() {
    const std::vector<std::shared_ptr<Quest>> mainQuests = _gameState->MainQuests();
    const std::shared_ptr<Quest> secondary = _gameState->SecondaryQuest();
    // There are two boxes for main quests, so only the first two quests of the list are shown.
    // With one main quest the first box is filled and the second gets a null quest.
    const std::pair<Ref<UILevelQuestBox>, std::shared_ptr<Quest>> boxes[] = {
        {_mainQuest1Box, !mainQuests.empty() ? mainQuests[0] : nullptr},
        {_mainQuest2Box, mainQuests.size() > 1 ? mainQuests[1] : nullptr},
        {_secondaryQuestBox, secondary},
    };
    for (const auto& [box, quest] : boxes) {
        box->SetActive(quest != nullptr);
        if (quest) box->Init(quest);
    }
}

// A reward of 0 hides its image. Nothing here switches an image on again, so both are expected to
// be active in the scene beforehand.
void UIGameHUD::InitKingTokenRewards() {
    const PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    const int main = worlds.GetMainQuestKingTokenRewardAmount(_level->WorldId, _level->LevelIndex);
    const int secondary = worlds.GetSecondaryQuestKingTokenRewardAmount(_level->WorldId, _level->LevelIndex);
    const std::pair<Ref<Image>, Ref<Text>> rewards[] = {{_kingTokenMainImage, _kingTokenMainText},
                                                        {_kingTokenSecondaryImage, _kingTokenSecondaryText}};
    // Runs parallel to the rewards above: index 0 is the main quest, index 1 the secondary one.
    const int amounts[] = {main, secondary};
    for (int i = 0; i < 2; ++i) {
        if (amounts[i] != 0) {
            rewards[i].second->SetText(std::to_string(amounts[i]));
        } else {
            rewards[i].first->SetActive(false);
        }
    }
}

void UIGameHUD::SetRemainingTurn(int turns) {
    _remainingTurnText->SetColor(RemainingTurnColor(turns));
    _remainingTurnText->SetText(std::to_string(turns));
    _turnsCaption->SetText(std::string(StringUtils::Plural(turns, "TURN", "TURNS")));
}

Color UIGameHUD::RemainingTurnColor(int turns) {
    // The cast keeps this from being an integer division, which would give 0 for all turns below
    // 5. Two turns give a share of 0.4 and the colour (1, 0.4, 0.4); zero or fewer clamp to pure
    // red, five or more to white.
    const float share = Clamp01(static_cast<float>(turns) / WhiteTurnCount);
    return Lerp(Color{1, 0, 0, 1}, Color::White, share);
}

void UIGameHUD::OnRoundEnded() {
    // The count is read from the state each time and not lowered here, so the HUD cannot drift
    // from the fight's own number.
    SetRemainingTurn(_gameState->RemainingTurns());
    _weaponSelector->OnRoundEnded();
}

std::string UIGameHUD::ComboText(int comboCount) {
    // The tags are left open, so the larger size and the second colour hold for the multiplier up
    // to the end of the string.
    return fmt::format("<color=#F9C544>HIT<size=+30><color=#EB5B33>×{}", comboCount);
}

std::string UIGameHUD::ComboDetails(int comboCount) {
    // The first hit earns nothing and each further one adds 100%, up to ten of them: 3 hits give
    // "+200% Damage", 11 or more give "+1000% Damage".
    return fmt::format("+{:02}% Damage", std::min(comboCount - 1, MaxComboBonusHits) * 100);
}

// Names begin at the second hit: 2 hits take entry 0, 3 hits entry 1, and counts past the end keep
// the last name. The list must hold at least one name, as an empty one would make the index -1.
// The result refers into that list and is not a copy.
const std::string& UIGameHUD::ComboName(int comboCount) {
    const int last = static_cast<int>(GameConstant::ComboNames.size()) - 1;
    return GameConstant::ComboNames[std::min(std::max(comboCount - 2, 0), last)];
}

void UIGameHUD::OnComboUpdated(int comboCount) {
    if (comboCount <= 0) return HideCombo();
    _comboText->SetText(ComboText(comboCount));
    // A single hit sets only the count; the damage bonus and the name come in from the second.
    if (comboCount >= 2) {
        _comboDetailsText->SetEnabled(true);
        _comboNameText->SetEnabled(true);
        _comboDetailsText->SetText(ComboDetails(comboCount));
        _comboNameText->SetText(ComboName(comboCount));
    }
    // Back to the full size before the beats start, so that a hit landing in the middle of an
    // earlier pop begins from 90 as well.
    _comboText->SetFontSize(ComboFontSize);
    _comboText->SetEnabled(true);
    // The getter and setter outlive this call, so they capture this local reference by value.
    const Ref<Text> text = _comboText;
    const auto fontSize = [text](float to) {
        return Tweens::Property<float>(
                   text.Get(), [text] { return text->FontSize(); }, [text](float size) { text->SetFontSize(size); }, to,
                   ComboBeatSeconds)
            .Eased(Ease::Linear);
    };
    Sequence(this).Append(fontSize(ComboSmallFontSize)).Append(fontSize(ComboRestFontSize));
}

void UIGameHUD::HideCombo() {
    _comboText->SetEnabled(false);
    _comboDetailsText->SetEnabled(false);
    _comboNameText->SetEnabled(false);
}

// The drop's position is not used, and loot other than rubies and King Tokens brings out no
// counter.
void UIGameHUD::OnLootDrop(Vec3, const std::string& lootId) {
    if (lootId == LootConfigs::LOOT_RUBY) return ShowCounter(_rubyCounter);
    if (lootId == LootConfigs::LOOT_KING_TOKEN) return ShowCounter(_ktCounter);
}

// A counter stays out for a while after the drop that brought it; later drops neither extend nor repeat that.
void UIGameHUD::ShowCounter(Counter& counter) {
    if (counter.IsShown) return;
    // Set before the slide starts, so a second drop in the same moment already finds the counter
    // taken.
    counter.IsShown = true;
    counter.Slide.Kill();
    counter.Slide = Tweens::AnchoredMoveX(counter.Box, counter.TargetX, CounterSeconds);
    // The time counts from the start of the slide in, so of the 2 seconds 0.3 go to the movement
    // and the counter rests in place for about 1.7. The captured counter is a member of this HUD,
    // which also runs the routine.
    RoutineExtensions::Execute(this, CounterShownSeconds, [this, &counter] { HideCounter(counter); });
}

void UIGameHUD::HideCounter(Counter& counter) {
    // PrepareTransition may have parked the counter while the timer was running; the late call
    // then has nothing to do.
    if (!counter.IsShown) return;
    // The same formula as in PrepareTransition, so both park at one spot. A box 100 wide that
    // rests at x = 50 goes to 50 - 215 = -165.
    const float parkedX = counter.TargetX - CounterOffset * counter.Box->Size().x;
    counter.Slide.Kill();
    counter.Slide = Tweens::AnchoredMoveX(counter.Box, parkedX, CounterSeconds).OnComplete(this, [&counter] {
        // The flag falls only when the slide out has ended, so a drop during those 0.3 seconds
        // does not turn the counter round.
        counter.IsShown = false;
    });
}

void UIGameHUD::PrepareTransition() {
    Node& topBar = _topBar->GetNode();
    Node& pause = _pauseButton->GetNode();
    Node& banner = _victoryBanner->GetNode();
    // Only the first call may record positions: on a later one the parts may be parked or moving,
    // and those places would be taken for the resting ones.
    if (!_isTransitionPrepared) {
        _isTransitionPrepared = true;
        _levelBarTargetY = topBar.AnchoredPosition().y;
        _pauseButtonTargetY = pause.AnchoredPosition().y;
        _victoryBannerTargetY = banner.AnchoredPosition().y;
        _ktCounter.TargetX = _ktCounter.Box->AnchoredPosition().x;
        _rubyCounter.TargetX = _rubyCounter.Box->AnchoredPosition().x;
    }
    // The pause button is raised by the top bar's height and not its own, so both travel the same
    // distance. With a bar 120 high they go up by 240.
    const float topBarHeight = topBar.Size().y;
    topBar.SetAnchoredPosition({topBar.AnchoredPosition().x, _levelBarTargetY + 2 * topBarHeight});
    pause.SetAnchoredPosition({pause.AnchoredPosition().x, _pauseButtonTargetY + 2 * topBarHeight});
    banner.SetAnchoredPosition(
        {banner.AnchoredPosition().x, _victoryBannerTargetY - VictoryBannerParkHeights * banner.Size().y});
    for (Counter* counter : {&_ktCounter, &_rubyCounter}) {
        // A running slide would pull the box away from the position set below.
        counter->Slide.Kill();
        counter->IsShown = false;
        Node& box = *counter->Box;
        box.SetAnchoredPosition({counter->TargetX - CounterOffset * box.Size().x, box.AnchoredPosition().y});
    }
}

void UIGameHUD::ShowHUD(Action onHUDShown) {
    Tweens::AnchoredMoveY(_topBar, _levelBarTargetY, TransitionDuration);
    // Both slides last equally long, so the action hung on the button alone also finds the bar
    // arrived.
    Tweens::AnchoredMoveY(_pauseButton, _pauseButtonTargetY, TransitionDuration).OnComplete(std::move(onHUDShown));
}

// Sends the bar and the button to the same heights PrepareTransition uses, so ShowHUD can bring
// them back. The weapon bar and the skip button are hidden through their own calls.
void UIGameHUD::HideHUD() {
    const float topBarHeight = _topBar->GetNode().Size().y;
    Tweens::AnchoredMoveY(_topBar, _levelBarTargetY + 2 * topBarHeight, TransitionDuration).Delayed(HideHUDDelay);
    Tweens::AnchoredMoveY(_pauseButton, _pauseButtonTargetY + 2 * topBarHeight, TransitionDuration)
        .Delayed(HideHUDDelay);
    HideCombo();
}

void UIGameHUD::ShowVictoryBanner() {
    // Init made the banner transparent and PrepareTransition lowered it, so it needs both its
    // alpha and the slide to appear.
    _victoryBanner->SetAlpha(1);
    Tweens::AnchoredMoveY(_victoryBanner, _victoryBannerTargetY, TransitionDuration);
    HideCombo();
}

void UIGameHUD::StartLastTurnAnim() {
    Text& text = *_levelStateText;
    text.SetText(LastTurnText);
    // A previous run leaves the text disabled, faded out and at full size, so all three are reset
    // before it can play again.
    text.SetEnabled(true);
    text.SetAlpha(1);
    text.GetNode().SetLocalScale(Vec2(0.1f));
    // The sequence is kept because IsLevelLastTurnAnimOver asks it whether the animation is still
    // running. The fade is joined to the growth and held back by its own delay, which outlasts the
    // growth of 0.22 seconds and leaves the text readable in between.
    _levelLastTurnSequence =
        Sequence(this)
            .Append(Tweens::Scale(_levelStateText, 1, LastTurnGrowSeconds).Eased(Ease::OutBack))
            .Join(Tweens::Fade(_levelStateText, 0, LastTurnFadeSeconds).Delayed(LastTurnFadeDelay));
    _levelLastTurnSequence.OnComplete(this, [this] { _levelStateText->SetEnabled(false); });
}

void UIGameHUD::UpdateWeapons(const std::vector<WeaponData*>& weapons) {
    _weaponSelector->UpdateWeapons(weapons);
}

void UIGameHUD::ShowWeaponsMenu() {
    _weaponSelector->ShowWeapons();
}

void UIGameHUD::HideWeapons(bool instantHide) {
    _weaponSelector->HideWeapons(instantHide);
}

void UIGameHUD::ActiveWeaponsMenu() {
    _weaponSelector->ActiveWeaponsMenu();
}

void UIGameHUD::DeactivateWeaponsMenu() {
    _weaponSelector->DeactivateWeaponsMenu();
}

void UIGameHUD::UpdateHero(Character& hero, GameState& gameState, GameEvents& gameEvents) {
    // Runs the weapon bar's Init again, which refills the slots and selects a weapon for the given
    // hero. The HUD's own state and events stay those of its Init.
    _weaponSelector->Init(hero, gameState, gameEvents, hero.GetWeapons());
}

void UIGameHUD::ShowSkipButton() {
    _skipButtonPanel->Show();
}

void UIGameHUD::HideSkipButton(bool instantHide) {
    _skipButtonPanel->Hide(instantHide);
}

void UIGameHUD::ShowTutorialQuestButton() {
    // The tutorial manager decides by level, so on other levels the call does nothing. It also
    // runs when the quest tutorial closes, to offer that tutorial again.
    if (CurrentPlayer().TutorialManager().IsCandidateForInGame(_gameState->Level())) {
        _tutorialQuestsInfoButton->SetActive(true);
    }
}

void UIGameHUD::HideTutorialQuestButton() {
    _tutorialQuestsInfoButton->SetActive(false);
}

// A tutorial counts as seen when it opens, so that leaving the game before closing it does not bring it back.
void UIGameHUD::ShowTutorial(TutorialType type) {
    switch (type) {
        case TutorialType::InGameQuests:
            // Built under the tutorial parent, and on closing it brings the info button back
            // before the fight hears that the tutorial has ended.
            UIMenuInGameTutorialQuests::Create(*_tutorialParent, {this, [this] {
                                                                      ShowTutorialQuestButton();
                                                                      SendTutorialEnded();
                                                                  }});
            break;
        case TutorialType::InGameTrap:
        case TutorialType::InGameStun:
        case TutorialType::InGameBoss:
        case TutorialType::InGameDoubleWeapon:
            UIMenuInGameTutorialIntroPopup::Create(type, {this, &UIGameHUD::SendTutorialEnded})->Show();
            break;
        // Returns instead of breaking, so that a type with no screen here is not marked as
        // completed or saved.
        default: return;
    }
    CurrentPlayer().TutorialManager().OnTutorialCompleted(type);
    // A lesson once given is not given again, whatever ends the fight.
    CurrentPlayer().Save();
}

void UIGameHUD::SendTutorialEnded() {
    _gameEvents->GameStateMessageEvent.Raise(TutorialEnded{});
}

void UIGameHUD::OnStartTutorialQuestsButtonClicked() {
    // The level determines the type; one that ShowTutorial has no case for opens nothing.
    ShowTutorial(CurrentPlayer().TutorialManager().GetInGameTutorialType(_gameState->Level()));
}

void UIGameHUD::OnSpecialPowerUpdated() {
    _specialPowerButton->SetInteractable(false);
}

void UIGameHUD::OnSpecialPowerButtonClicked() {
    _gameState->ActivateDoubleShapeBoost();
}

// Not while the pause screen is anywhere in the stack: under the abandon popup it is still open.
void UIGameHUD::ShowPauseMenu() {
    if (UIMenuStack::Instance().Contains(*_pausePanel)) return;
    // The check above also keeps this event from being raised again while the pause screen is
    // already open.
    _gameEvents->GamePausedEvent.Raise();
    _pausePanel->Show();
}

// The back key presses the back-key button of a screen over the fight, and pauses when there is none to press.
void UIGameHUD::OnUpdate() {
    // The events pointer stays null until Init has run, and ShowPauseMenu dereferences it, so a
    // back key before that is passed over.
    if (_gameEvents && BackKey::Instance().IsLeftToScene()) ShowPauseMenu();
}

void UIGameHUD::OnDestroy() {
    // The slides move the counters' boxes and write to the counters on completion, so they are
    // stopped before those members go.
    for (Counter* counter : {&_rubyCounter, &_ktCounter}) counter->Slide.Kill();
}

void UIGameHUD::UpdateDebugHUD() {
    // The level is set together with the game state in Init, so this one check covers the use of
    // both below.
    if (!DebugHUD::ShowDebugHUD || !_level) return;
    const LevelConfig& config = _level->Config;
    const CharacterStatBoost& boosts = _gameState->MonsterBoosts();
    // Layers are stored from 0 and shown from 1. The boosts are multipliers, so an HP bonus of
    // 1.25 is printed as 25% and one of 1 as 0%.
    _debugHUD->SetText(fmt::format(
        "{}\nLevel ID: {}\nMax (easy) monster: {}\nMax (hard) monster: {}\nLayer Min: {}\nLayer Max: {}\nDamage To "
        "Weapon: {}\nMonster HP boost: {}%\nMonster Damage boost: {}%",
        _level->LevelTitle, config.Id, config.Wave.MaxEasyMonster, config.Wave.MaxHardMonster,
        config.Wave.SpawnLayerMin + 1, config.Wave.SpawnLayerMax + 1, boosts.DamageToHeroWeapon,
        StringUtils::FormatFloat((boosts.HPBonus - 1) * 100),
        StringUtils::FormatFloat((boosts.DamageBonus - 1) * 100)));
}

}  // namespace pelrook
