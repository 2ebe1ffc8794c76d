// What the game needs of a platform games service. Every answer comes on a later frame, or never.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"

namespace pelrook {

PELROOK_ENUM(GamesStatus, Success, UiSignInRequired, NotAuthenticated, InternalError);

enum class SignInPrompt { Never, Once, Always };

// A saved-game slot as it was opened. A commit closes it.
struct SavedGame {
    std::string Name;
    std::string Description;
    bool IsOpen = true;
};

class IGamesClient : public Tracked {
public:
    using SlotAnswer = Callback<GamesStatus, std::shared_ptr<SavedGame>>;

    virtual void Authenticate(SignInPrompt prompt, Callback<GamesStatus> onAnswer) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignOut() = 0;

    // Of two conflicting copies of a slot, the service keeps the one with the longer played time.
    virtual void Open(const std::string& name, SlotAnswer onAnswer) = 0;
    virtual void Commit(SavedGame& slot, const std::string& bytes, TimeSpan playedTime, const std::string& description,
                        SlotAnswer onAnswer) = 0;
    virtual void Read(const SavedGame& slot, Callback<GamesStatus, const std::string& /*bytes*/> onAnswer) = 0;
    virtual void Delete(const SavedGame& slot) = 0;

    virtual void ReportProgress(const std::string& achievementId, double percent, Callback<bool> onDone) = 0;
    virtual void ShowAchievements() = 0;
};

}  // namespace pelrook
