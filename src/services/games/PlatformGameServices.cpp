/*
 * Signs the player in to the platform's games service and keeps the profile in a saved-game slot
 * there. Saving, loading and deleting all go through OpenSavedGame, which reuses the slot in
 * _savedGame while it is open, and then work on the slot it hands over. Results come back through
 * handlers, partly at once and partly on a later frame. A preference remembers across launches
 * that the player has signed in, which the silent login at start-up depends on.
 */
#include "services/games/PlatformGameServices.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "services/Providers.h"
#include "services/games/SlotFormat.h"

namespace pelrook {
namespace {

using TextHandler = PlatformGameServices::TextHandler;
using Slot = std::shared_ptr<SavedGame>;

// Copies both arguments, since the handler runs after the caller has returned. With "LoadFromCloud
// failed: " an error "OpenSavedGame() failed" becomes "LoadFromCloud failed: OpenSavedGame()
// failed".
TextHandler WithPrefix(const std::string& prefix, const TextHandler& handler) {
    return {nullptr, [=](const std::string& text) { handler(prefix + text); }};
}

// Pads to two digits, so the fifth minute of nine o'clock reads 09:05.
std::string DescribeSave(DateTime time) {
    return fmt::format("Saved game at {}-{:02}-{:02} {:02}:{:02}:{:02}", time.Year(), time.Month(), time.Day(),
                       time.Hour(), time.Minute(), time.Second());
}

}  // namespace

void PlatformGameServices::Login(const Action& onSuccess, const TextHandler& onFailure, bool silent) {
    Authenticate(silent ? SignInPrompt::Never : SignInPrompt::Once, onSuccess, onFailure);
}

void PlatformGameServices::Logout() {
    if (!IsLoggedIn()) return;
    Providers::Games->SignOut();
    // Makes HasLoggedIn false, so later start-ups leave the slot alone until the player signs in
    // again. When nobody is signed in, the preference keeps its value.
    Preferences::SetInt(UsePlatformGameLoginPrefKey, 0);
}

bool PlatformGameServices::IsLoggedIn() const {
    return Providers::Games && Providers::Games->IsAuthenticated();
}

// Tells about the past, not about the present session: it can be true while IsLoggedIn is false,
// as at every start before the sign-in has finished.
bool PlatformGameServices::HasLoggedIn() const {
    return Preferences::GetInt(UsePlatformGameLoginPrefKey) == 1;
}

void PlatformGameServices::OpenSavedGame(const Callback<Slot>& onSuccess, const TextHandler& onFailure) {
    Log::Info("** OpenSavedGame started");
    if (!IsLoggedIn()) return onFailure("OpenSavedGame() failed because user not logged in");
    // A commit closes the slot, so after a save this test fails and the slot is opened anew. While
    // it is open, onSuccess runs before this call returns.
    if (_savedGame && _savedGame->IsOpen) return onSuccess(_savedGame);

    const auto onOpened = [=, this](GamesStatus status, const Slot& slot) {
        Log::Info("** OnSavedGameOpened() status {}", ToString(status));
        if (status != GamesStatus::Success) return onFailure(ToString(status));
        // Stored before the handler runs, so an operation started from there can reuse it. The
        // service may report success with a null slot, which is why those who receive it check for
        // null.
        _savedGame = slot;
        onSuccess(slot);
    };
    try {
        Providers::Games->Open(CloudSaveName, {this, onOpened});
    } catch (const std::exception& error) {
        Log::Warning("** Opening the saved game failed: {}", error.what());
        onFailure("OpenSavedGame() failed");
    }
}

void PlatformGameServices::SaveToCloud(const std::string& json, TimeSpan totalPlaytime, const TextHandler& onSuccess,
                                       const TextHandler& onFailure) {
    Log::Info("** SaveToCloud started");
    // The profile is copied into the handler because opening may take several frames. What gets
    // written is the text as it was when the save was asked for.
    const auto save = [=, this](const Slot& slot) { SaveGame(slot.get(), json, totalPlaytime, onSuccess, onFailure); };
    // Covers failures to open only. Those of the commit go from SaveGame to onFailure without this
    // prefix.
    const auto fail = [=](const std::string& error) {
        Log::Info("** SaveToCloud failed: {}", error);
        onFailure("SaveToCloud failed: " + error);
    };
    OpenSavedGame({this, save}, {this, fail});
}

void PlatformGameServices::LoadFromCloud(const TextHandler& onSuccess, const TextHandler& onFailure) {
    const auto load = [=, this](const Slot& slot) { LoadGameData(slot.get(), onSuccess, onFailure); };
    OpenSavedGame({this, load}, WithPrefix("LoadFromCloud failed: ", onFailure));
}

void PlatformGameServices::DeleteFromCloud(const TextHandler& onSuccess, const TextHandler& onFailure) {
    const auto erase = [=](const Slot& slot) {
        if (!slot) return onFailure("OpenSavedGame succeeded but with a null saved game");
        Log::Info("** OnDeleteSavedGame()");
        Providers::Games->Delete(*slot);
        // The service gives no answer to a deletion, so success means that it was requested. The
        // text handed over is the description of the deleted save.
        onSuccess(slot->Description);
    };
    OpenSavedGame({this, erase}, WithPrefix("OpenSavedGame failed on delete: ", onFailure));
}

void PlatformGameServices::ReportProgress(const std::string& achievementId, double percent, Callback<bool> onDone) {
    Providers::Games->ReportProgress(achievementId, percent, std::move(onDone));
}

void PlatformGameServices::ShowAchievements() {
    Providers::Games->ShowAchievements();
}

void PlatformGameServices::Authenticate(SignInPrompt prompt, const Action& onSuccess, const TextHandler& onFailure) {
    const auto onAnswer = [=, this](GamesStatus status) {
        if (status == GamesStatus::Success) {
            // Stored before the event and the handler, so both already find HasLoggedIn true.
            Preferences::SetInt(UsePlatformGameLoginPrefKey, 1);
            LoginEvent.Raise();
            return onSuccess();
        }
        if (status == GamesStatus::UiSignInRequired && prompt == SignInPrompt::Once) {
            Authenticate(SignInPrompt::Always, onSuccess, onFailure);
        }
        onFailure(ToString(status));
    };
    try {
        Providers::Games->Authenticate(prompt, {this, onAnswer});
    } catch (const std::exception& error) {
        // Catches only what the request itself throws; a refusal by the service arrives as a
        // status in onAnswer.
        Log::Warning("Login failed: {}", error.what());
        onFailure(error.what());
    }
}

// Uses the slot only during this call. The answer's handler does not capture the pointer, so the
// slot need not outlive the request on its account.
void PlatformGameServices::SaveGame(SavedGame* slot, const std::string& json, TimeSpan totalPlaytime,
                                    const TextHandler& onSuccess, const TextHandler& onFailure) {
    if (!slot) {
        Log::Info("** OpenSavedGame succeeded but with a null saved game");
        return onFailure("OpenSavedGame succeeded but with a null saved game");
    }
    const auto onWritten = [=](GamesStatus status, const Slot& written) {
        Log::Info("** OnSavedGameWritten() status {}", ToString(status));
        if (status != GamesStatus::Success) return onFailure(ToString(status));
        // The service may confirm without returning a slot; the save still counts, with an empty
        // description.
        onSuccess(written ? written->Description : "");
    };
    try {
        // The play time goes along because the service settles conflicting copies by it. The
        // conversion stands inside the try as well, so an exception from it is reported as a
        // failed save.
        Providers::Games->Commit(*slot, SlotFormat::JsonToBinary(json), totalPlaytime, DescribeSave(Clock::Now()),
                                 {this, onWritten});
    } catch (const std::exception& error) {
        Log::Warning("** Committing the saved game failed: {}", error.what());
        onFailure(error.what());
    }
}

void PlatformGameServices::LoadGameData(const SavedGame* slot, const TextHandler& onSuccess,
                                        const TextHandler& onFailure) {
    if (!slot) return onFailure("LoadFromCloud succeeded but with a null saved game");
    const auto onRead = [=](GamesStatus status, const std::string& bytes) {
        Log::Info("** OnSavedGameDataRead() status {}", ToString(status));
        if (status != GamesStatus::Success) return onFailure(ToString(status));
        const std::optional<std::string> json = SlotFormat::BinaryToJson(bytes);
        // Reported as a failure and not as an empty profile, so that damaged data is not mistaken
        // for a player without a save.
        if (!json) return onFailure("The saved game is unreadable");
        onSuccess(*json);
    };
    Providers::Games->Read(*slot, {this, onRead});
}

}  // namespace pelrook
