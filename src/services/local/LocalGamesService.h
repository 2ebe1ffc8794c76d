// A games service that is a folder: the setting "GamesService.Folder". Games that name the same folder share their
// saved game and their achievements.
#pragma once

#include "services/games/GamesClient.h"
#include "services/local/ProviderLine.h"

namespace pelrook {

class LocalGamesService : public IGamesClient {
public:
    void Authenticate(SignInPrompt prompt, Callback<GamesStatus> onAnswer) override;
    bool IsAuthenticated() const override { return _isSignedIn; }
    void SignOut() override { _isSignedIn = false; }

    void Open(const std::string& name, SlotAnswer onAnswer) override;

    // Writes before it returns, since the save on quitting has no later frame.
    void Commit(SavedGame& slot, const std::string& bytes, TimeSpan playedTime, const std::string& description,
                SlotAnswer onAnswer) override;
    void Read(const SavedGame& slot, Callback<GamesStatus, const std::string&> onAnswer) override;
    void Delete(const SavedGame& slot) override;

    // Keeps an achievement once it is complete.
    void ReportProgress(const std::string& achievementId, double percent, Callback<bool> onDone) override;
    void ShowAchievements() override;

private:
    GamesStatus Status() const;

    ProviderLine _line{"GamesService"};
    bool _isSignedIn = false;
};

}  // namespace pelrook
