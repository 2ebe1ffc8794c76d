/*
 * Runs the settings popup and two popups opened from it, one for the cloud sign-in and one for the
 * language. Creating the panel fills the sliders and switches from PlayerSettingsManager before
 * their change events are bound; after that, a change is written to the manager first and then
 * applied, for instance to the frame rate or the audio. The cloud popup is built along with the
 * panel and shown again at each click, so its Init has to refresh it, whereas the language popup
 * is created per click. The close handlers act only while their menu is on top of UIMenuStack.
 */
#include "ui/meta/settings/UIMenuSettingsPanel.h"

#include <fmt/core.h>

#include "app/App.h"
#include "app/Universe.h"
#include "common/audio/AudioManager.h"
#include "common/audio/GameMusicManager.h"
#include "common/events/MenuEvents.h"
#include "data/GameConfigs.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/rewards/PlayerRemoteRewardManager.h"
#include "services/games/PlatformGameServices.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/boot/UINetworkLoadingPanel.h"
#include "ui/meta/cheats/UIMenuCheat.h"

namespace pelrook {
namespace {

// Compared with the typed text after that is upper-cased, so it has to stay in capitals itself.
constexpr const char* ResetWord = "RESET";
constexpr int BatterySavingFrameRate = 30;
constexpr int FrameRate = 60;
// A social network's app that takes over the screen does so within this much scene time.
constexpr double AppTakeOverSeconds = 1;

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

PlayerSettingsManager& PlayerSettings() {
    return CurrentPlayer().SettingsManager();
}

// Half-way up the screen.
void RequestText(const UIMenu& screen, const std::string& text) {
    App::Instance().GetMenuEvents().TextOverlayRequestedEvent.Raise(text, Vec3(0, screen.GetNode().Size().y / 2, 0),
                                                                    false);
}

bool IsTop(const UIMenu& menu) {
    // Lets a close button or the back key do nothing while another menu lies above this one;
    // otherwise a menu could leave from under the one that covers it.
    return UIMenuStack::Instance().Peek().Get() == &menu;
}

// Letters, digits and "-._~" stand as they are; every other byte becomes %XX.
std::string PercentEncode(const std::string& text) {
    std::string encoded;
    // Bytes are read as unsigned because std::isalnum has no defined result for a negative char,
    // and because the hex format needs a value from 0 to 255. A space becomes %20, and a two-byte
    // UTF-8 letter becomes two escapes.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += char(c);
        } else {
            encoded += fmt::format("%{:02X}", c);
        }
    }
    return encoded;
}

void OpenLink(const std::string& address) {
    // Link settings may be empty, so the check sits here once for the callers, which can pass on
    // what they read.
    if (address.empty()) return Log::Warning("This build has no address for that link");
    Device::OpenLink(address);
}

// The profile in the network's app; its web page too when the app did not take over.
void OpenSocialProfile(const std::string& name) {
    const double openedAt = Clock::GameTime();
    // The name is the middle of two settings keys: "Social1" reads "Links.Social1App" here and
    // "Links.Social1Web" below. With no app address the first opening is skipped and the web page
    // is what remains.
    const std::string app = Settings::GetString("Links." + name + "App");
    if (!app.empty()) Device::OpenLink(app);
    if (Clock::GameTime() - openedAt <= AppTakeOverSeconds) OpenLink(Settings::GetString("Links." + name + "Web"));
}

}  // namespace

PELROOK_COMPONENT(UIMenuSettingsPanel);
PELROOK_COMPONENT(UIMenuSettingsCloudPanel);
PELROOK_COMPONENT(UIMenuChooseLanguagePanel);

void UIMenuSettingsPanel::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonC, "CheatSpot");
    fields.Child(_buttonClose, "Close");
    fields.Child(_buttonContactUs, "ContactUs");
    fields.Child(_twitterButton1, "Social1");
    fields.Child(_twitterButton2, "Social2");
    fields.Child(_buttonReset, "Reset");
    fields.Child(_promoCodeButton, "PromoCode");
    fields.Child(_languageButton, "Language");
    fields.Child(_cloudButton, "Cloud");
    fields.Child(_discordButton, "Community");
    fields.Child(_idButton, "IdButton");
    fields.Child(_musicSlider, "MusicSlider");
    fields.Child(_soundSlider, "SoundSlider");
    fields.Child(_batterySavingToggle, "BatterySavingToggle");
    fields.Child(_vibrationToggle, "VibrationToggle");
    fields.Child(_attackToggle, "AttackToggle");
    fields.Child(_versionText, "VersionText");
    fields.Child(_idText, "IdButton/IdText");
}

void UIMenuSettingsPanel::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonClose->OnClick(this, &UIMenuSettingsPanel::OnCloseButtonClicked);
    _buttonClose->ActivateOnBackKey();
    _buttonReset->OnClick(this, &UIMenuSettingsPanel::OnResetButtonClicked);
    _twitterButton1->OnClick(this, &UIMenuSettingsPanel::OnTwitterButton1Clicked);
    _twitterButton2->OnClick(this, &UIMenuSettingsPanel::OnTwitterButton2Clicked);
    _buttonContactUs->OnClick(this, &UIMenuSettingsPanel::OnContactUsClicked);
    _promoCodeButton->OnClick(this, &UIMenuSettingsPanel::OnPromoCodeClicked);
    _languageButton->OnClick(this, &UIMenuSettingsPanel::OnChooseLanguageClicked);
    _discordButton->OnClick(this, &UIMenuSettingsPanel::OnDiscordButtonClicked);
    _idButton->OnClick(this, &UIMenuSettingsPanel::OnIDButtonClicked);
    InitBatterySavingToogle();
    InitVibrationToggle();
    InitAttackToggle();
    InitMusic();
    InitSound();
    _versionText->SetText("Version: " + GetFullVersion());
    _idText->SetText("ID: " + GetUID());
    _buttonC->OnClick(this, &UIMenuSettingsPanel::OnCheatButtonClicked);
    _buttonC->RemoveSound();
    // One cloud popup serves every click on the cloud button. It is made here, before that button
    // is bound, because the click handler uses it without a check.
    _cloudSettingsPopup = MakeAhead<UIMenuSettingsCloudPanel>("UI/UIMenuSettingsCloudPanel");
    _cloudButton->SetActive(true);
    _cloudButton->OnClick(this, &UIMenuSettingsPanel::OnCloudSettingsButtonClicked);
    _previousMusicValue = PlayerSettings().MusicVolume();
}

void UIMenuSettingsPanel::OnFocusGained() {
    // Taps on the cheat spot do not add up across visits: coming back from another menu starts the
    // count at zero.
    _cheatClickCount = 0;
    UIMenuPopup::OnFocusGained();
}

void UIMenuSettingsPanel::InitBatterySavingToogle() {
    // Set silently and before the handler is bound, so that showing the stored value neither
    // writes it back nor raises the "Performance reduced!" text. With saving enabled the switch
    // stands off. The last call applies the stored frame rate at once, without waiting for a
    // toggle.
    _batterySavingToggle->SetOnSilently(!PlayerSettings().BatterySavingEnabled());
    _batterySavingToggle->ValueChangedEvent.Subscribe(this, &UIMenuSettingsPanel::OnBatterySavingToggled);
    RefreshBatterySaving();
}

void UIMenuSettingsPanel::InitVibrationToggle() {
    // Same inversion as the battery switch: haptics enabled puts the switch off. Set silently, so
    // that opening the settings does not make the device vibrate.
    _vibrationToggle->SetOnSilently(!PlayerSettings().HapticFeedbackEnabled());
    _vibrationToggle->ValueChangedEvent.Subscribe(this, &UIMenuSettingsPanel::OnHapticFeedbackToggled);
}

void UIMenuSettingsPanel::InitAttackToggle() {
    _attackToggle->SetOnSilently(!PlayerSettings().AttackWithButtonEnabled());
    _attackToggle->ValueChangedEvent.Subscribe(this, &UIMenuSettingsPanel::OnAttackToggled);
}

// The value is set before the handler is bound: opening the popup changes nothing.
void UIMenuSettingsPanel::InitMusic() {
    _musicSlider->SetValue(PlayerSettings().MusicVolume());
    _musicSlider->ValueChangedEvent.Subscribe(this, &UIMenuSettingsPanel::OnMusicUpdated);
    RefreshMusic();
}

void UIMenuSettingsPanel::InitSound() {
    // The slider reports through two events: each change stores and applies the volume, while the
    // end of a drag plays one sample, so a long drag does not play a sound at every step.
    _soundSlider->SetValue(PlayerSettings().SoundVolume());
    _soundSlider->ValueChangedEvent.Subscribe(this, &UIMenuSettingsPanel::OnSoundFXUpdated);
    _soundSlider->DragEndedEvent.Subscribe(this, &UIMenuSettingsPanel::OnSoundEndDrag);
}

void UIMenuSettingsPanel::RefreshBatterySaving() {
    // Reads the stored setting rather than a parameter, so it must run after the setter: 30 frames
    // a second with saving enabled, 60 without.
    Clock::SetTargetFrameRate(PlayerSettings().BatterySavingEnabled() ? BatterySavingFrameRate : FrameRate);
}

void UIMenuSettingsPanel::RefreshMusic() {
    // The baseline against which OnMusicUpdated tells a crossing of zero from an ordinary change.
    // It has to follow every stored volume.
    _previousMusicValue = PlayerSettings().MusicVolume();
}

void UIMenuSettingsPanel::OnBatterySavingToggled(bool isActive) {
    // The switch is inverted: turning it off passes false, which stores true for saving. The text
    // below appears in that direction only, when the frame rate has just dropped to 30.
    PlayerSettings().SetBatterySavingEnabled(!isActive);
    RefreshBatterySaving();
    if (!isActive) RequestText(*this, "Performance reduced!");
}

void UIMenuSettingsPanel::OnHapticFeedbackToggled(bool isActive) {
    PlayerSettings().SetHapticFeedbackEnabled(!isActive);
    // One light pulse as a sample, given when the switch goes off, which is when haptics become
    // enabled.
    if (!isActive) Device::Vibrate(Haptic::Light);
}

void UIMenuSettingsPanel::OnAttackToggled(bool isActive) {
    PlayerSettings().SetAttackWithButtonEnabled(!isActive);
    RequestText(*this, isActive ? "Button attack trigger disabled!" : "Button attack trigger enabled!");
}

void UIMenuSettingsPanel::OnMusicUpdated(float musicVolume01) {
    // Taken before RefreshMusic overwrites the field with the new volume; read afterwards, both
    // values would be the same and the music would neither stop nor resume. Going from 0.4 to 0
    // stops it, from 0 to 0.3 resumes the last track, and from 0.3 to 0.5 only the volume changes.
    const float previous = _previousMusicValue;
    PlayerSettings().SetMusicVolume(musicVolume01);
    RefreshMusic();
    GameMusicManager& music = GameMusicManager::Instance();
    if (musicVolume01 <= 0 && previous > 0) {
        music.StopMusic();
    } else if (previous <= 0 && musicVolume01 > 0) {
        music.ResumeLastMusicPlayed();
    }
    music.UpdateVolume(musicVolume01);
}

void UIMenuSettingsPanel::OnSoundFXUpdated(float soundVolume01) {
    PlayerSettings().SetSoundVolume(soundVolume01);
    AudioManager::Instance().UpdateVolume(soundVolume01);
}

void UIMenuSettingsPanel::OnSoundEndDrag() {
    // With the sound switched off in the settings, letting go of the slider stays silent.
    if (PlayerSettings().SoundEnabled()) AudioManager::Instance().PlaySound(LoadSound("buttonClicked"));
}

std::string UIMenuSettingsPanel::GetFullVersion() {
    // The app's version and the version of the loaded configs, joined by a dash: "1.2.0" with
    // configs 35 gives "1.2.0-35". The support mail carries the same string as the panel.
    return Device::ApplicationVersion() + "-" + std::to_string(App::Instance().Configs().Version);
}

std::string UIMenuSettingsPanel::GetUID() {
    return CurrentPlayer().PublicId();
}

void UIMenuSettingsPanel::OnCloseButtonClicked() {
    if (IsTop(*this)) Hide();
}

void UIMenuSettingsPanel::OnResetButtonClicked() {
    const Ref<UIInputPopup> popup = UIInputPopup::Create();
    popup->Show();
    popup->Init("RESET GAME", "Please enter the word <color=red>RESET</color> to reset your progress.", "RESET",
                {this,
                 [](const std::string& text) {
                     // Case does not matter: "reset" and "Reset" both become "RESET". The match is
                     // otherwise exact, and any other word leaves the save alone. The cast to
                     // unsigned char is needed because std::toupper has no defined result for
                     // negative values, which bytes beyond ASCII can have.
                     std::string word = text;
                     for (char& c : word) c = char(std::toupper(static_cast<unsigned char>(c)));
                     if (word == ResetWord) Universe::Instance().ResetSave();
                 }},
                true, false);
}

void UIMenuSettingsPanel::OnPromoCodeClicked() {
    const Ref<UIInputPopup> popup = UIInputPopup::Create();
    popup->Show();
    popup->Init("CODE", "Enter your code:", "DONE",
                {this,
                 [popup](const std::string& code) {
                     // The input goes away whatever was typed; judging the code is left to the
                     // reward manager, so a wrong one does not keep this popup open.
                     if (popup) popup->HideAndDestroy();
                     CurrentPlayer().RemoteRewardManager().ValidateCode(code);
                 }},
                false, true);
}

void UIMenuSettingsPanel::OnChooseLanguageClicked() {
    UIMenuChooseLanguagePanel::Create()->Show();
}

void UIMenuSettingsPanel::OnCloudSettingsButtonClicked() {
    _cloudSettingsPopup->Show();
    // Needed at each showing, since the popup is kept and the sign-in state may have changed since
    // the last time.
    _cloudSettingsPopup->Init();
}

void UIMenuSettingsPanel::OnDiscordButtonClicked() {
    // The address in the app config comes first, and the one in the build's settings is handed
    // over as the fallback.
    OpenLink(App::Instance().Configs().App.GetValue(AppConfigKey::DiscordUrl, Settings::GetString("Links.Community")));
}

void UIMenuSettingsPanel::OnIDButtonClicked() {
    Device::SetClipboard(GetUID());
}

void UIMenuSettingsPanel::OnTwitterButton1Clicked() {
    OpenSocialProfile("Social1");
}

void UIMenuSettingsPanel::OnTwitterButton2Clicked() {
    OpenSocialProfile("Social2");
}

std::string UIMenuSettingsPanel::ContactAddress(const std::string& supportAddress, const std::string& model,
                                                const std::string& operatingSystem) {
    // The fixed parts are written already encoded: %0D%0A is a line break and %3A%20 a colon with
    // a space. A version of 1.2.0-35 therefore reads "Version: 1.2.0-35" in the mail, as
    // PercentEncode leaves digits, dots and dashes alone. Passing the whole address through
    // PercentEncode would escape these parts a second time.
    return "mailto:" + supportAddress + "?subject=Pelrook%20Support&body=%0D%0A%0D%0A%0D%0AVersion%3A%20" +
           PercentEncode(GetFullVersion()) + "%0D%0AID%3A%20" + PercentEncode(GetUID()) + "%0D%0ADevice%3A%20" +
           PercentEncode(model) + "%0D%0AOS%3A%20" + PercentEncode(operatingSystem);
}

void UIMenuSettingsPanel::OnContactUsClicked() {
    const std::string support = Settings::GetString("Links.Support");
    // Without a support address an empty link is passed on, so OpenLink logs it rather than
    // opening a mail with no recipient.
    OpenLink(support.empty() ? "" : ContactAddress(support, Device::Model(), Device::OperatingSystem()));
}

void UIMenuSettingsPanel::OnCheatButtonClicked() {
    // The count is raised before the comparison, so nine taps return here and the tenth opens the
    // menu. The reset below makes the next opening take ten taps again.
    if (++_cheatClickCount < CheatTaps) return;
    _cheatClickCount = 0;
    UIMenuCheat::Create()->Show();
}

void UIMenuSettingsCloudPanel::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_messageText, "Message");
    fields.Child(_cloudSyncStatusText, "SyncStatus");
    fields.Child(_buttonPlayGames, "Login");
    fields.Child(_buttonPlayGamesText, "Login/Label");
    fields.Child(_buttonClose, "Close");
    fields.Child(_networkingPanel, "NetworkLoadingPanel");
}

void UIMenuSettingsCloudPanel::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonPlayGames->OnClick(this, &UIMenuSettingsCloudPanel::OnPlayGamesLoginButtonClicked);
    _buttonClose->OnClick(this, &UIMenuSettingsCloudPanel::OnCloseButtonClicked);
    _buttonClose->ActivateOnBackKey();
    _playGames = &PlatformGameServices::Instance();
}

void UIMenuSettingsCloudPanel::Init() {
    _cloudSyncStatusText->SetText("");
    RefreshLoginButton();
}

void UIMenuSettingsCloudPanel::RefreshLoginButton() {
    // _playGames is null until OnCreate has run; a refresh before that changes nothing.
    if (!_playGames) return;
    const bool signedIn = _playGames->IsLoggedIn();
    if (_buttonPlayGamesText) _buttonPlayGamesText->SetText(signedIn ? "LOGOUT" : "LOGIN");
    if (_messageText) _messageText->SetText(signedIn ? SignedInMessage : SignedOutMessage);
}

void UIMenuSettingsCloudPanel::OnPlayGamesLoginButtonClicked() {
    // Signing out is treated as done when Logout returns, so the label is refreshed at once.
    // Signing in answers later through one of two callbacks, and the label stays as it is until
    // the success one runs.
    if (_playGames->IsLoggedIn()) {
        _playGames->Logout();
        return RefreshLoginButton();
    }
    // A reply that comes after the popup is gone is dropped with its owner.
    _playGames->Login({this, &UIMenuSettingsCloudPanel::OnPlayGamesLoginSuccess},
                      {this, &UIMenuSettingsCloudPanel::OnPlayGamesLoginFailure}, false);
}

void UIMenuSettingsCloudPanel::OnPlayGamesLoginSuccess() {
    // The label and message change first, so they already show the signed-in state when the sync
    // of the progression starts.
    RefreshLoginButton();
    _networkingPanel->SyncProgression();
}

void UIMenuSettingsCloudPanel::OnPlayGamesLoginFailure(const std::string& error) {
    // Nothing on the popup changes, so the button still reads "LOGIN" and can be pressed again.
    Log::Warning("The sign-in to the games service failed: {}", error);
}

void UIMenuSettingsCloudPanel::OnCloseButtonClicked() {
    if (IsTop(*this)) Hide();
}

void UIMenuChooseLanguagePanel::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonClose, "Close");
    fields.Child(_englishButton, "English");
    fields.Child(_frenchButton, "French");
}

void UIMenuChooseLanguagePanel::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonClose->OnClick(this, &UIMenuChooseLanguagePanel::OnCloseButtonClicked);
    _buttonClose->ActivateOnBackKey();
    _englishButton->OnClick(this, [this] { OnLanguageSelected("English"); });
    _frenchButton->OnClick(this, [this] { OnLanguageSelected("French"); });
}

void UIMenuChooseLanguagePanel::OnLanguageSelected(const std::string& language) {
    // Stored before closing, and regardless of it: if another menu lies on top, the panel stays
    // but the choice is kept.
    PlayerSettings().SetLanguage(language);
    OnCloseButtonClicked();
}

void UIMenuChooseLanguagePanel::OnCloseButtonClicked() {
    // Destroyed rather than just hidden, because Create makes a new panel for each use.
    if (IsTop(*this)) HideAndDestroy();
}

}  // namespace pelrook
