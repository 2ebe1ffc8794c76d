/*
 * Decides which profile text the player is built from, and writes the player's own text back. The
 * constructor reads the stored text, SetCloudProfile and Recover may put a remote one in its
 * place, and InitPlayer builds from the result, so a remote copy has to arrive before InitPlayer
 * to reach that player. _profileText carries the choice between these steps. _loss carries the
 * worst damage met so far, and Recover does nothing while it is None.
 */
#include "player/PlayerManager.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/profile/ProfileCheck.h"

namespace pelrook {

PlayerManager::PlayerManager(std::string preferenceKey, PlayerServices services)
    : _preferenceKey(std::move(preferenceKey)),
      _services(services),
      _newAccount(!Preferences::Has(_preferenceKey)),
      _profileText(Preferences::GetString(_preferenceKey)) {
    std::vector<std::string> problems;
    const bool isReadable = PlayerProfile::Parse(_profileText, &problems).has_value();
    if (!problems.empty()) KeepAside(_profileText, "saved", isReadable, problems);
    // An empty text counts as no save, so SetCloudProfile may then fill it even without leave to
    // overwrite. The copy above has to be made first, while the text is still there.
    if (!isReadable) _profileText.clear();
    Engine::Get().QuitEvent.Subscribe(this, &PlayerManager::OnQuit);
}

// Defined here because deleting the Player needs its complete type.
PlayerManager::~PlayerManager() = default;

// Beside the copies kept before, or in their place when it is one of them. Returns where it is.
std::string PlayerManager::Keep(const std::string& text) {
    std::filesystem::path file = Files::DataFolder() / "profile.unreadable";
    std::error_code ignored;
    // Stops at the first name that is free or already holds this text. If profile.unreadable holds
    // another text, profile.unreadable-2 is tried, then profile.unreadable-3. A failed existence
    // check counts as a free name and leaves it to the write to succeed or not.
    for (int number = 2; exists(file, ignored) && Files::Read(file) != text; ++number) {
        file.replace_extension(fmt::format("unreadable-{}", number));
    }
    if (Files::Write(file, text)) return file.string();
    // The flush that overwrites the profile then stores this copy with it.
    const std::string key = _preferenceKey + "-unreadable";
    Preferences::SetString(key, text);
    return "the preference " + key;
}

void PlayerManager::KeepAside(const std::string& text, const std::string& whose, bool isReadable,
                              const std::vector<std::string>& problems) {
    const std::string place = Keep(text);
    if (!isReadable) {
        _loss = ProfileLoss::Whole;
        return Log::Warning("The {} profile is unreadable ({}). It has been kept in {}", whose, problems.front(),
                            place);
    }
    // The enumerators rise from None to Whole, so a cloud text with a few bad values cannot lower
    // the Whole loss of the stored one.
    _loss = std::max(_loss, ProfileLoss::SomeValues);
    for (const std::string& problem : problems) {
        Log::Warning("A value of the {} profile cannot be read, and starts from its default: {}", whose, problem);
    }
    Log::Warning("The {} profile as it was has been kept in {}", whose, place);
}

void PlayerManager::SetCloudProfile(const std::string& cloudProfile, bool allowOverwrite) {
    // The flag is exchanged before the text is looked at, so an empty cloud text uses up the skip
    // too.
    if (std::exchange(SkipNextCloudProfile, false) || cloudProfile.empty()) return;
    if (!_profileText.empty() && !allowOverwrite) return;
    std::vector<std::string> problems;
    if (!PlayerProfile::Parse(cloudProfile, &problems)) {
        return Log::Warning("The cloud's profile is unreadable ({}) and is ignored", problems.front());
    }
    // Comes after every early return, so a cloud text that is turned down does not add to the
    // loss.
    if (!problems.empty()) KeepAside(cloudProfile, "cloud's", true, problems);
    _profileText = cloudProfile;
    _restoredFrom = ProfileCopy::Stored;
}

void PlayerManager::Recover(ProfileCopy copy, const std::string& text) {
    // The skip flag is only read here, which leaves it in force for the next SetCloudProfile.
    if (_loss == ProfileLoss::None || SkipNextCloudProfile || text.empty()) return;
    const char* name = copy == ProfileCopy::Slot ? "saved-game slot's" : "backend's";
    std::vector<std::string> problems;
    const std::optional<PlayerProfile> profile = PlayerProfile::Parse(text, &problems);
    if (!problems.empty()) return Log::Warning("The {} copy of the profile cannot all be read either", name);
    const auto played = [](const std::string& json) {
        return PlayerProfile::Parse(json).value_or(PlayerProfile()).Stats.TimePlayedSec;
    };
    // A tie goes to the copy. If 3600 s can be read from the current text, a copy with 3600 s
    // replaces it and one with 3000 s does not. _loss stays as it is, so a later copy may still
    // compete, now against the one just taken.
    if (profile->Stats.TimePlayedSec < played(_profileText)) return;
    Log::Info("The profile is recovered from the {} copy, played for {} s", name, profile->Stats.TimePlayedSec);
    _profileText = text;
    _restoredFrom = copy;
}

Player& PlayerManager::InitPlayer(const std::shared_ptr<const GameConfigs>& configs, TimeManager& time,
                                  AppEvents& events) {
    if (_player) Log::Error("PlayerManager.InitPlayer(): Old player not unloaded properly");
    // Destroys the old player before the new one is built; assignment alone would let both exist
    // for a while.
    _player.reset();
    _player = std::make_unique<Player>(*this, CheckedProfile(*configs), configs, time, events);
    return *_player;
}

// What the check starts afresh is told as what the reader could not read is.
PlayerProfile PlayerManager::CheckedProfile(const GameConfigs& configs) {
    PlayerProfile profile = PlayerProfile::FromJson(_profileText).value();
    const std::vector<std::string> resets = CheckProfile(profile, configs);
    if (resets.empty()) return profile;
    _loss = std::max(_loss, ProfileLoss::SomeValues);
    for (const std::string& reset : resets) Log::Warning("The profile does not hold together: {}", reset);
    // Keeps the text from before the check. If KeepAside has already written the same text to a
    // file, Keep settles on that file again.
    Log::Warning("The profile as it was has been kept in {}", Keep(_profileText));
    return profile;
}

void PlayerManager::Save(const std::string& json, float totalPlaytime) {
    Preferences::SetString(_preferenceKey, json);
    if (_services.Cloud) _services.Cloud->SaveGame(json, totalPlaytime);
}

void PlayerManager::OnQuit() {
    // Without a player there is nothing newer than the stored profile, which is left alone.
    if (_player) Save(_player->ToJson(), _player->StatsManager().GetTimePlayedSec());
}

}  // namespace pelrook
