// The settings popup of the home screen: the volumes, three switches, the version and the player's id, the reset of
// the whole game, promo codes, the language, the cloud sign-in and the links to the community and to support. It is
// made once and kept.
#pragma once

#include <string>

#include "ui/framework/UIMenu.h"

namespace pelrook {

class Slider;
class Text;
class UIGameButton;
class UIGameToggle;
class UINetworkLoadingPanel;
class PlatformGameServices;

// Signs in to or out of the platform games service; a sign-in starts a sync of the progression. Its message and its
// button's label say whether the player is signed in.
class UIMenuSettingsCloudPanel : public UIMenuPopup {
public:
    static constexpr const char* SignedOutMessage =
        "Sign in to keep your progress safe and play it on your other devices.";
    static constexpr const char* SignedInMessage =
        "Your progress is kept in the cloud, and you can play it on your other devices.";

    void Init();
    void RefreshLoginButton();
    void OnPlayGamesLoginButtonClicked();
    void OnPlayGamesLoginSuccess();
    void OnPlayGamesLoginFailure(const std::string& error);
    void OnCloseButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<Text> _messageText;
    Ref<Text> _cloudSyncStatusText;
    Ref<UIGameButton> _buttonPlayGames;
    Ref<Text> _buttonPlayGamesText;
    Ref<UIGameButton> _buttonClose;
    Ref<UINetworkLoadingPanel> _networkingPanel;
    PlatformGameServices* _playGames = nullptr;
};

// The switches show the inverse of their setting: a switch that is on means the setting is off.
class UIMenuSettingsPanel : public UIMenuPopup {
public:
    static constexpr int CheatTaps = 10;

    static std::string GetFullVersion();
    static std::string GetUID();

    // The support mail, with the version, the id, the device and its system below three empty lines. Every inserted
    // value is percent-encoded, so that no character of theirs can end the body or add a field.
    static std::string ContactAddress(const std::string& supportAddress, const std::string& model,
                                      const std::string& operatingSystem);

    void OnBatterySavingToggled(bool isActive);
    void OnHapticFeedbackToggled(bool isActive);
    void OnAttackToggled(bool isActive);
    void OnMusicUpdated(float musicVolume01);
    void OnSoundFXUpdated(float soundVolume01);
    void OnSoundEndDrag();

    void OnCloseButtonClicked();
    void OnResetButtonClicked();
    void OnPromoCodeClicked();
    void OnChooseLanguageClicked();
    void OnCloudSettingsButtonClicked();
    void OnDiscordButtonClicked();
    void OnIDButtonClicked();
    void OnTwitterButton1Clicked();
    void OnTwitterButton2Clicked();
    void OnContactUsClicked();
    void OnCheatButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnFocusGained() override;

private:
    void InitBatterySavingToogle();
    void InitVibrationToggle();
    void InitAttackToggle();
    void InitMusic();
    void InitSound();
    void RefreshBatterySaving();
    void RefreshMusic();

    Ref<UIGameButton> _buttonC;
    Ref<UIGameButton> _buttonClose;
    Ref<UIGameButton> _buttonContactUs;
    Ref<UIGameButton> _twitterButton1;
    Ref<UIGameButton> _twitterButton2;
    Ref<UIGameButton> _buttonReset;
    Ref<UIGameButton> _promoCodeButton;
    Ref<UIGameButton> _languageButton;
    Ref<UIGameButton> _cloudButton;
    Ref<UIGameButton> _discordButton;
    Ref<UIGameButton> _idButton;
    Ref<Slider> _musicSlider;
    Ref<Slider> _soundSlider;
    Ref<UIGameToggle> _batterySavingToggle;
    Ref<UIGameToggle> _vibrationToggle;
    Ref<UIGameToggle> _attackToggle;
    Ref<Text> _versionText;
    Ref<Text> _idText;
    Ref<UIMenuSettingsCloudPanel> _cloudSettingsPopup;
    int _cheatClickCount = 0;
    float _previousMusicValue = 0;
};

// English or French; made for each use and destroyed on closing.
class UIMenuChooseLanguagePanel : public UIMenuPopup {
public:
    static Ref<UIMenuChooseLanguagePanel> Create() {
        return CreateFrom<UIMenuChooseLanguagePanel>("UI/UISettingsLanguagePopup");
    }

    void OnLanguageSelected(const std::string& language);
    void OnCloseButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UIGameButton> _buttonClose;
    Ref<UIGameButton> _englishButton;
    Ref<UIGameButton> _frenchButton;
};

}  // namespace pelrook
