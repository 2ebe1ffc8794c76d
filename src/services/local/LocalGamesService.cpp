#include "services/local/LocalGamesService.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "services/ServiceScreens.h"
#include "services/cloud/AndroidNative.h"
#include "services/local/LineFile.h"

namespace pelrook {
namespace {

namespace fs = std::filesystem;
using enum GamesStatus;

constexpr const char* AchievementsFile = "achievements.txt";
constexpr const char* LockFile = ".lock";
constexpr double LongestPlayedSeconds = 100 * 365.25 * 86'400;

// An absolute setting takes the data folder's place.
fs::path InFolder(const std::string& name) {
    return Files::DataFolder() / Settings::GetString("GamesService.Folder") / name;
}

// A slot's file is its bytes and then one line of JSON about them, so that the two are replaced together.
struct SlotFile {
    std::string Bytes;
    TimeSpan PlayedTime;
    std::string Description;

    // Its bytes are not those of any commit, and nothing is known about them.
    bool IsDamaged = false;

    // None when the file is there and cannot be read.
    static std::optional<SlotFile> Read(const fs::path& file) {
        if (std::error_code error; !fs::exists(file, error) && !error) return SlotFile();
        const std::optional<std::string> content = Files::Read(file);
        return content ? std::optional(Parse(*content)) : std::nullopt;
    }

    // A played time that cannot be would win every comparison, and no later save could take the slot's place.
    static SlotFile Parse(const std::string& content) {
        const size_t end = content.rfind('\n');
        try {
            const auto facts = JsonDepth::Parse<nlohmann::json>(std::string_view(content).substr(end + 1));
            const double seconds = facts.at("playedSeconds").get<double>();
            if (!std::isfinite(seconds) || seconds < 0 || seconds > LongestPlayedSeconds) {
                Log::Warning("The saved game claims {} seconds of play, which cannot be", seconds);
                return {.Bytes = content, .IsDamaged = true};
            }
            SlotFile slot{content.substr(0, end), TimeSpan::FromSeconds(seconds), facts.at("description")};
            if (facts.at("md5") == AndroidNative::GetMd5Hash(slot.Bytes)) return slot;
        } catch (const std::exception&) {
        }
        return {.Bytes = content, .IsDamaged = true};
    }

    // Leaves a copy that has been played longer in its place.
    bool Commit(const fs::path& file) const {
        const std::optional<SlotFile> present = Read(file);
        if (!present || (present->IsDamaged && !Files::SetAside(file))) return false;
        if (present->PlayedTime > PlayedTime) return true;
        const nlohmann::json facts{{"playedSeconds", PlayedTime.TotalSeconds()},
                                   {"description", Description},
                                   {"md5", AndroidNative::GetMd5Hash(Bytes)}};
        return Files::Write(file, Bytes + '\n' + facts.dump());
    }
};

bool Unlock(const std::string& achievementId) {
    const auto unlocked = LineFile::Read(InFolder(AchievementsFile));
    if (unlocked && std::ranges::count(*unlocked, achievementId) > 0) return true;
    return LineFile::Add(InFolder(AchievementsFile), achievementId);
}

}  // namespace

void LocalGamesService::Authenticate(SignInPrompt, Callback<GamesStatus> onAnswer) {
    _line.Answer([=, this] {
        _isSignedIn = !_line.Has(ProviderFault::Fail);
        onAnswer(_isSignedIn ? Success : InternalError);
    });
}

void LocalGamesService::Open(const std::string& name, SlotAnswer onAnswer) {
    _line.Answer([=, this] {
        if (Status() != Success) return onAnswer(Status(), nullptr);
        const std::optional<SlotFile> file = SlotFile::Read(InFolder(name));
        if (!file) return onAnswer(InternalError, nullptr);
        onAnswer(Success, std::make_shared<SavedGame>(SavedGame{name, file->Description}));
    });
}

void LocalGamesService::Commit(SavedGame& slot, const std::string& bytes, TimeSpan playedTime,
                               const std::string& description, SlotAnswer onAnswer) {
    slot.IsOpen = false;
    GamesStatus status = Status();
    if (status == Success) {
        Files::WhileLocked(InFolder(LockFile), [&] {
            if (!SlotFile{bytes, playedTime, description}.Commit(InFolder(slot.Name))) status = InternalError;
        });
    }
    const auto written = std::make_shared<SavedGame>(SavedGame{slot.Name, description, false});
    _line.Answer([=] { onAnswer(status, written); });
}

void LocalGamesService::Read(const SavedGame& slot, Callback<GamesStatus, const std::string&> onAnswer) {
    _line.Answer([=, this, name = slot.Name] {
        if (Status() != Success) return onAnswer(Status(), "");
        if (_line.Has(ProviderFault::Garbage)) return onAnswer(Success, "\x06\xff garbage");
        const std::optional<SlotFile> file = SlotFile::Read(InFolder(name));
        onAnswer(file ? Success : InternalError, file ? file->Bytes : "");
    });
}

void LocalGamesService::Delete(const SavedGame& slot) {
    if (Status() == Success) Files::Remove(InFolder(slot.Name));
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, Callback<bool> onDone) {
    bool isAccepted = Status() == Success && !achievementId.empty();
    if (isAccepted && percent >= 100)
        Files::WhileLocked(InFolder(LockFile), [&] { isAccepted = Unlock(achievementId); });
    _line.Answer([=] { onDone(isAccepted); });
}

void LocalGamesService::ShowAchievements() {
    CreateScreen<IAchievementsView>().Open(LineFile::Read(InFolder(AchievementsFile)).value_or(LineFile::Lines()));
}

GamesStatus LocalGamesService::Status() const {
    if (!_isSignedIn) return NotAuthenticated;
    return _line.Has(ProviderFault::Fail) ? InternalError : Success;
}

}  // namespace pelrook
