// The way to the platform games service: sign-in, achievements, and the one saved-game slot that holds the profile.
#pragma once

#include "common/utils/ComponentSingleton.h"
#include "player/PlayerServices.h"
#include "services/games/GamesClient.h"

namespace pelrook {

// Every handler may be left empty. A failure arrives as a text, sometimes before the call returns.
class PlatformGameServices : public ComponentSingleton<PlatformGameServices>, public IGamesService {
public:
    using TextHandler = Callback<const std::string&>;

    static constexpr const char* CloudSaveName = "Pelrook-CloudSave";
    static constexpr const char* UsePlatformGameLoginPrefKey = "UsePlatformGameLoginKey";

    // A sign-in that needs the platform's own screen reports a failure first, and may still succeed afterwards.
    void Login(const Action& onSuccess, const TextHandler& onFailure, bool silent);
    void Logout();
    bool IsLoggedIn() const override;

    // Whether the player has signed in on this device, and not signed out since.
    bool HasLoggedIn() const;

    void OpenSavedGame(const Callback<std::shared_ptr<SavedGame>>& onSuccess = {}, const TextHandler& onFailure = {});

    // Saving and deleting succeed with the slot's description; loading with the profile, empty for an unwritten slot.
    void SaveToCloud(const std::string& json, TimeSpan totalPlaytime, const TextHandler& onSuccess,
                     const TextHandler& onFailure);
    void LoadFromCloud(const TextHandler& onSuccess, const TextHandler& onFailure);
    void DeleteFromCloud(const TextHandler& onSuccess, const TextHandler& onFailure);

    void ReportProgress(const std::string& achievementId, double percent, Callback<bool> onDone) override;
    void ShowAchievements();

private:
    void Authenticate(SignInPrompt prompt, const Action& onSuccess, const TextHandler& onFailure);
    void SaveGame(SavedGame* slot, const std::string& json, TimeSpan totalPlaytime, const TextHandler& onSuccess,
                  const TextHandler& onFailure);
    void LoadGameData(const SavedGame* slot, const TextHandler& onSuccess, const TextHandler& onFailure);

    std::shared_ptr<SavedGame> _savedGame;
};

}  // namespace pelrook
