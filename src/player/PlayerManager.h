// The save of the one local player: chooses the profile text, builds the Player from it and writes it back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "player/PlayerServices.h"

namespace pelrook {

class GameConfigs;
class Player;
class TimeManager;
struct AppEvents;
struct PlayerProfile;

// How much of the profile text could not be read. Its text is then kept in the data folder, and the player is told.
enum class ProfileLoss { None, SomeValues, Whole };

// Where the profile that the player goes on with was kept: on this device, or in one of its remote copies.
enum class ProfileCopy { Stored, Slot, Backend };

// It saves the player by itself when the engine quits.
class PlayerManager : public Tracked {
public:
    // Makes the next SetCloudProfile do nothing, so that the cloud cannot undo a reset or an injected profile.
    static inline bool SkipNextCloudProfile = false;

    // Reads the stored profile. One that is unreadable is copied into the data folder and counts as none; so is one
    // of which only some values cannot be read, and those start from their defaults.
    explicit PlayerManager(std::string preferenceKey, PlayerServices services = {});
    ~PlayerManager() override;

    // An unreadable text is ignored. One with values that cannot be read is kept aside like the stored one when it
    // takes that one's place.
    void SetCloudProfile(const std::string& cloudProfile, bool allowOverwrite);

    // When the stored profile could not all be read, a remote copy that reads whole takes its place, where it has
    // been played no less than what could be read of the stored one and than the copy that took its place before.
    // Nothing is taken while the next cloud profile is to be skipped.
    void Recover(ProfileCopy copy, const std::string& text);

    // The clock and the hub must outlive the player.
    Player& InitPlayer(const std::shared_ptr<const GameConfigs>& configs, TimeManager& time, AppEvents& events);

    // Null before InitPlayer.
    Player* CurrentPlayer() const { return _player.get(); }
    bool NewAccount() const { return _newAccount; }

    // The worst of what the stored profile and the cloud's that replaced it lost, and of what the profile's check
    // had to start afresh.
    ProfileLoss Loss() const { return _loss; }

    // Stored unless a remote copy was recovered in place of a stored profile that could not all be read.
    ProfileCopy RestoredFrom() const { return _restoredFrom; }

    // The text that the player was built from, or will be: the stored profile, or the cloud's that replaced it.
    const std::string& ProfileText() const { return _profileText; }
    const PlayerServices& Services() const { return _services; }

    // Writes the preference, without flushing it, and hands the text to the cloud.
    void Save(const std::string& json, float totalPlaytime);

private:
    void KeepAside(const std::string& text, const std::string& whose, bool isReadable,
                   const std::vector<std::string>& problems);
    std::string Keep(const std::string& text);
    PlayerProfile CheckedProfile(const GameConfigs& configs);
    void OnQuit();

    std::string _preferenceKey;
    PlayerServices _services;
    bool _newAccount;
    std::string _profileText;
    ProfileLoss _loss = ProfileLoss::None;
    ProfileCopy _restoredFrom = ProfileCopy::Stored;
    std::unique_ptr<Player> _player;
};

}  // namespace pelrook
