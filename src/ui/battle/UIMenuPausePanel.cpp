/*
 * Fills and drives a fight's pause screen, the popup that confirms leaving, two notification
 * panels and a debug label. Init hands both menus the fight's events, state and statistics, which
 * their button handlers use without testing, so Init must come before Show. Slider changes go to
 * the player's settings and then to the audio managers. Resume raises an event and hides the
 * panel, while Quit opens the popup, whose own Quit records the loss, leaves a pending state for
 * the map and asks for the main menu. The notification panels take their pictures in Init and
 * start moving in OnShown.
 */
#include "ui/battle/UIMenuPausePanel.h"

#include <fmt/core.h>

#include "app/App.h"
#include "battle/GameState.h"
#include "battle/MiniMapState.h"
#include "common/audio/AudioManager.h"
#include "common/audio/GameMusicManager.h"
#include "common/utils/RoutineExtensions.h"
#include "data/WeaponConfigs.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/events/GameEvents.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

constexpr float SliderDelay = 0.4f;
constexpr float SliderSeconds = 0.3f;
constexpr float FlashSeconds = 0.3f;
constexpr int Flashes = 6;

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// The fill blinks white and ends in its own colour.
void FlashFill(const Ref<Image>& fill) {
    // Read before the tint starts, because the tween overwrites it. A call should therefore find
    // the fill at rest, in the colour it is to keep.
    const Color color = fill->GetColor();
    Tweens::Tint(fill, Color::White, FlashSeconds).Eased(Ease::Flash, Flashes).OnComplete(fill.Get(), [fill, color] {
        fill->SetColor(color);
    });
}

}  // namespace

PELROOK_COMPONENT(UIMenuPausePanel);
PELROOK_COMPONENT(UIAbandonGamePopup);
PELROOK_COMPONENT(UINotificationQuestCompleted);
PELROOK_COMPONENT(UINotificationNewWeapon);
PELROOK_COMPONENT(DebugHUD);

void UIMenuPausePanel::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonClose, "Resume");
    fields.Child(_buttonQuit, "Quit");
    fields.Child(_musicSlider, "MusicSlider");
    fields.Child(_soundSlider, "SoundSlider");
    fields.Child(_levelText, "LevelText");
    fields.Child(_remainingTurnText, "RemainingTurnText");
}

// The handlers come first, so that a slider laid out at another value than the player's brings the sound in line.
void UIMenuPausePanel::Init(GameEvents& gameEvents, GameStats& gameStats, GameState& gameState, Action onHide) {
    // Events and statistics are kept as plain pointers, so both must outlive this panel.
    _gameEvents = &gameEvents;
    _gameStats = &gameStats;
    _gameState = gameState;
    _onHide = std::move(onHide);
    _buttonClose->OnClick(this, &UIMenuPausePanel::OnCloseButtonClicked);
    _buttonClose->ActivateOnBackKey();
    _buttonQuit->OnClick(this, &UIMenuPausePanel::OnQuitButtonClicked);
    _musicSlider->ValueChangedEvent.Subscribe(this, &UIMenuPausePanel::OnMusicUpdated);
    _soundSlider->ValueChangedEvent.Subscribe(this, &UIMenuPausePanel::OnSoundFXUpdated);
    _soundSlider->DragEndedEvent.Subscribe(this, &UIMenuPausePanel::OnSoundEndDrag);
    const PlayerSettingsManager& settings = CurrentPlayer().SettingsManager();
    _musicSlider->SetValue(settings.MusicVolume());
    _soundSlider->SetValue(settings.SoundVolume());
}

std::string UIMenuPausePanel::RemainingTurnText(int remainingTurns) {
    // The turn in play is added to those left: 4 remaining reads as 5, and the last turn, with 0
    // remaining, reads as 1.
    return fmt::format("Victory in <size=+20> {} </size> turns", remainingTurns + 1);
}

// Both texts are read from the state again at each push, because the turns move on between one
// pause and the next.
void UIMenuPausePanel::OnPush() {
    _levelText->SetText(_gameState->LevelTitle());
    _remainingTurnText->SetText(RemainingTurnText(_gameState->RemainingTurns()));
}

// The focus test drops presses, the back key's included, while another menu such as the abandon
// popup is in front. Listeners and the optional callback run before Hide, so they still find the
// panel up.
void UIMenuPausePanel::OnCloseButtonClicked() {
    if (!HasFocus()) return;
    _gameEvents->GameResumedEvent.Raise();
    if (_onHide) _onHide();
    Hide();
}

// Nothing is abandoned here. Each press builds a new popup, since Cancel destroys the old one, and
// the pause panel stays underneath for the player to come back to.
void UIMenuPausePanel::OnQuitButtonClicked() {
    if (!HasFocus()) return;
    const Ref<UIAbandonGamePopup> popup = UIAbandonGamePopup::Create();
    popup->Init(*_gameEvents, *_gameState, *_gameStats);
    popup->Show();
}

void UIMenuPausePanel::OnMusicUpdated(float musicVolume01) {
    const float previous = _previousValue;
    CurrentPlayer().SettingsManager().SetMusicVolume(musicVolume01);
    GameMusicManager& music = GameMusicManager::Instance();
    if (musicVolume01 <= 0 && previous > 0) {
        music.StopMusic();
    } else if (previous <= 0 && musicVolume01 > 0) {
        music.ResumeLastMusicPlayed();
    }
    _previousValue = musicVolume01;
    // Comes after a possible resume, so the new volume is the last thing the music manager is
    // told.
    music.UpdateVolume(musicVolume01);
}

void UIMenuPausePanel::OnSoundFXUpdated(float soundVolume01) {
    CurrentPlayer().SettingsManager().SetSoundVolume(soundVolume01);
    AudioManager::Instance().UpdateVolume(soundVolume01);
}

// The sample click waits for the end of the drag, so the player hears the chosen volume once and
// not at every step of the slider.
void UIMenuPausePanel::OnSoundEndDrag() {
    if (CurrentPlayer().SettingsManager().SoundEnabled())
        AudioManager::Instance().PlaySound(LoadSound("buttonClicked"));
}

void UIAbandonGamePopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_cancelButton, "Cancel");
    fields.Child(_quitButton, "Quit");
    fields.Child(_messageLabel, "Message");
}

void UIAbandonGamePopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _cancelButton->OnClick(this, [this] {
        // Once Quit has been accepted, Cancel and the back key no longer take the popup down.
        if (HasFocus() && !_hasQuit) HideAndDestroy();
    });
    _cancelButton->ActivateOnBackKey();
    _quitButton->OnClick(this, &UIAbandonGamePopup::OnQuitButtonClicked);
}

void UIAbandonGamePopup::Init(GameEvents& gameEvents, GameState& gameState, GameStats& gameStats) {
    _gameEvents = &gameEvents;
    _gameState = gameState;
    _gameStats = &gameStats;
    const WorldData* world = CurrentPlayer().WorldManager().GetWorldData(gameState.WorldId());
    // A world that can't be found counts as not completed, the same test that OnQuitButtonClicked
    // makes, so the message and the outcome follow one rule.
    const bool isCompleted = world && world->Profile.Completed;
    _messageLabel->SetText(std::string("Return to Home screen?\n") +
                           (isCompleted ? "Your current fight’s loot will be lost!"
                                        : "Your current fight’s loot will be lost and you will be sent to the previous "
                                          "level!"));
}

MiniMapState UIAbandonGamePopup::AbandonState(const GameState& gameState, int lastUnlockedLevelIndex,
                                              bool isWorldCompleted) {
    const PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    const int played = gameState.LevelIndex();
    // In an uncompleted world, index 4 leads back to 3, while index 0 has nothing before it and
    // stays 0. In a completed world 4 stays 4.
    return {.WorldId = gameState.WorldId(),
            .LastLevelPlayedIndex = played,
            .LastUnlockedLevelIndex = lastUnlockedLevelIndex,
            .NextLevelIndex = !isWorldCompleted && played > 0 ? played - 1 : played,
            .KingTokenAmount = worlds.GetKingTokenAmount(),
            .KingTokenChestIndex = worlds.GetCurrentChestIndex()};
}

// Once only: the scene changes at the end of the frame, and a second press must not abandon twice.
void UIAbandonGamePopup::OnQuitButtonClicked() {
    if (_hasQuit || !HasFocus()) return;
    _hasQuit = true;
    PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    const std::string worldId = _gameState->WorldId();
    const WorldData* world = worlds.GetWorldData(worldId);
    // Read before OnLevelAbandoned, so that the map gets the frontier as it stood when the player
    // quit.
    const int lastUnlocked = worlds.LastUnlockedLevelIndex(worldId);
    const bool isCompleted = world && world->Profile.Completed;

    worlds.OnLevelAbandoned(worldId);
    const MiniMapState state = AbandonState(*_gameState, lastUnlocked, isCompleted);
    worlds.SetLastSelectedLevelIndex(worldId, state.SettledLevelIndex(worlds));
    _gameEvents->GameAbandonedEvent.Raise(_gameStats, &*_gameState);
    // Must precede the load request: the state is handed over through a static call and doesn't
    // depend on this popup.
    MiniMapState::SetPending(state);
    App::Instance().LoadMainMenuFromGame(MenuType::Default);
}

void UINotificationQuestCompleted::Describe(Fields& fields) {
    fields.Child(_monsterImage, "MonsterImage");
    fields.Child(_missionSliderFillImage, "Slider/Fill");
    fields.Child(_text, "Text");
    fields.Child(_slider, "Slider");
}

void UINotificationQuestCompleted::Init(const std::string& monsterId) {
    _text->SetActive(false);
    _monsterImage->SetSprite("Monsters/" + monsterId);
    // The bar starts half full, so that OnShown has a visible stretch left to fill.
    _slider->SetValue(0.5f);
}

void UINotificationQuestCompleted::OnShown() {
    // After 0.4 s of waiting the bar fills for 0.3 s, so the text and the blink start about 0.7 s
    // after the panel is shown.
    _slider->TweenValue(1, SliderSeconds).Delayed(SliderDelay).OnComplete(this, [this] {
        _text->SetActive(true);
        FlashFill(_missionSliderFillImage);
    });
}

void UINotificationNewWeapon::Describe(Fields& fields) {
    fields.Child(_weaponShadowImage, "WeaponShadow");
    fields.Child(_missionSliderFillImage, "Slider/Fill");
}

void UINotificationNewWeapon::Init(const WeaponConfig& weapon) {
    _weaponShadowImage->SetSprite("Weapons/" + weapon.Id + "/UI_w_" + weapon.Id);
}

// No bar moves here. The fill blinks after the same 0.4 s wait as in the quest panel.
void UINotificationNewWeapon::OnShown() {
    RoutineExtensions::Execute(this, SliderDelay, [this] { FlashFill(_missionSliderFillImage); });
}

void DebugHUD::Describe(Fields& fields) {
    fields.Sibling(_label);
}

// The text reaches the label whatever ShowDebugHUD says; the switch is read in OnCreate and
// decides only whether the node starts active.
void DebugHUD::SetText(std::string text) {
    _label->SetText(std::move(text));
}

}  // namespace pelrook
