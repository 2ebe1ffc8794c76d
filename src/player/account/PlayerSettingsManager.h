// The player's saved settings. Setting one only stores it; whoever it concerns reads it from here.
#pragma once

#include "common/audio/VolumeSettings.h"
#include "engine/core/Ref.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class ILocalization;

class PlayerSettingsManager : public IVolumeSettings {
public:
    // A profile without a language takes the device's if the game speaks it, else English.
    PlayerSettingsManager(SettingsProfile& profile, ILocalization* localization);

    bool BatterySavingEnabled() const { return _profile.BatterySavingEnabled; }
    void SetBatterySavingEnabled(bool enabled) { _profile.BatterySavingEnabled = enabled; }
    bool HapticFeedbackEnabled() const { return _profile.HapticFeedbackEnabled; }
    void SetHapticFeedbackEnabled(bool enabled) { _profile.HapticFeedbackEnabled = enabled; }
    bool AttackWithButtonEnabled() const { return _profile.AttackWithButtonEnabled; }
    void SetAttackWithButtonEnabled(bool enabled) { _profile.AttackWithButtonEnabled = enabled; }

    // From 0 to 1.
    float MusicVolume() const override { return _profile.MusicVolume; }
    void SetMusicVolume(float volume) { _profile.MusicVolume = volume; }
    float SoundVolume() const override { return _profile.SoundVolume; }
    void SetSoundVolume(float volume) { _profile.SoundVolume = volume; }
    bool MusicEnabled() const { return MusicVolume() > 0; }
    bool SoundEnabled() const { return SoundVolume() > 0; }

    std::string Language() const { return _profile.Language.value_or(""); }

    // Also tells the localisation service.
    void SetLanguage(const std::string& language);

private:
    SettingsProfile& _profile;
    ILocalization* _localization;
};

}  // namespace pelrook
