/*
 * Gives a profile without a language its first one, and passes a newly set language on to the
 * localisation service.
 */
#include "player/account/PlayerSettingsManager.h"

#include "engine/platform/Device.h"
#include "player/PlayerServices.h"

namespace pelrook {

PlayerSettingsManager::PlayerSettingsManager(SettingsProfile& profile, ILocalization* localization)
    : _profile(profile), _localization(localization) {
    if (!Language().empty()) return;
    const std::string spoken = Device::Language();
    // Without a service nothing can confirm the device's language, so English is taken.
    SetLanguage(localization && localization->HasLanguage(spoken) ? spoken : "English");
}

void PlayerSettingsManager::SetLanguage(const std::string& language) {
    _profile.Language = language;
    if (_localization) _localization->SetCurrentLanguage(language);
}

}  // namespace pelrook
