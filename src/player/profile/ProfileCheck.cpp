#include "player/profile/ProfileCheck.h"

#include <fmt/core.h>

#include <set>

#include "data/GameConfigs.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {
namespace {

using Resets = std::vector<std::string>;

// The game writes the records in the tables' order, so a record whose id could not be read is the world of its place,
// unless that world has a record of its own.
void MendIds(Records<WorldProfile>& records, const WorldConfigs& worlds) {
    for (size_t place = 0; place < records.size(); ++place) {
        const WorldConfig& world = worlds.GetConfigByIndex(static_cast<int>(place));
        if (records[place]->Id.empty() && world.IsValid() && !FindRecord(records, world.Id)) {
            records[place]->Id = world.Id;
        }
    }
}

// The game only ever finds a world's first record.
void LeaveOutStrays(Records<WorldProfile>& records, Resets& resets) {
    std::set<std::string> seen;
    Records<WorldProfile> kept;
    for (size_t place = 0; place < records.size(); ++place) {
        const std::string& id = records[place]->Id;
        if (id.empty()) {
            resets.push_back(fmt::format("Worlds.w[{}] names no world, and is left out", place));
        } else if (!seen.insert(id).second) {
            resets.push_back(fmt::format("Worlds.w[{}] is a second record of {}, and is left out", place, id));
        } else {
            kept.push_back(records[place]);
        }
    }
    records = std::move(kept);
}

// A world that the player had reached and that has no record starts afresh; those beyond it have yet to be played.
void AddMissing(WorldProfiles& profiles, const WorldConfigs& worlds, Resets& resets) {
    const WorldConfig* lastUnlocked = worlds.Get(profiles.LastUnlockedWorldId);
    for (const WorldConfig* world : worlds.GetConfigs()) {
        if (FindRecord(profiles.Worlds, world->Id)) continue;
        profiles.Worlds.push_back(WorldProfile::Create(world->Id));
        if (lastUnlocked && world->Index <= lastUnlocked->Index) {
            resets.push_back(fmt::format("Worlds.w has no record of {}, which starts afresh", world->Id));
        }
    }
}

// The migration moves an older version's one current hero into the world played last, and cannot while that world has
// no record; once it has one, the hero moves in as the next start's migration would have moved him.
void PlaceLegacyHero(PlayerProfile& profile) {
    std::optional<std::string>& heroId = profile.Heroes.CurrentHeroId;
    const std::shared_ptr<WorldProfile> record = FindRecord(profile.Worlds.Worlds, profile.Worlds.LastPlayedWorldId);
    if (!heroId || heroId->empty() || !record) return;
    record->CurrentHeroId = std::exchange(*heroId, "");
}

// A hero of the tables stays in the first world, in the tables' order, that names him. One that has left the tables
// gives way to the first hero, when he stands nowhere else.
void PlaceHeroes(const GameConfigs& configs, Records<WorldProfile>& records, std::set<std::string>& placed,
                 Resets& resets) {
    std::vector<WorldProfile*> strangers;
    for (const WorldConfig* world : configs.Worlds.GetConfigs()) {
        WorldProfile& record = *FindRecord(records, world->Id);
        std::string& heroId = record.CurrentHeroId;
        if (heroId.empty()) continue;
        if (!configs.Heroes.Contains(heroId)) {
            strangers.push_back(&record);
        } else if (!placed.insert(heroId).second) {
            resets.push_back(fmt::format("{} stands in {} too, which is left without a hero", heroId, world->Id));
            heroId.clear();
        }
    }
    for (WorldProfile* record : strangers) {
        if (placed.insert(HeroConfigs::DefaultHeroId).second) {
            record->CurrentHeroId = HeroConfigs::DefaultHeroId;
            continue;
        }
        resets.push_back(
            fmt::format("{} has left the tables, and {} is left without a hero", record->CurrentHeroId, record->Id));
        record->CurrentHeroId.clear();
    }
}

// The first hero where he stands nowhere, or else the first hero whose card the player has unlocked and who stands
// nowhere; when every such hero stands in a world, the first hero is taken from his.
std::string FreeHero(const GameConfigs& configs, const PlayerProfile& profile, const std::set<std::string>& placed) {
    if (!placed.contains(HeroConfigs::DefaultHeroId)) return HeroConfigs::DefaultHeroId;
    for (const auto& card : profile.Cards.Cards) {
        if (card->IsUnlocked && configs.Heroes.Contains(card->Id) && !placed.contains(card->Id)) return card->Id;
    }
    for (const auto& record : profile.Worlds.Worlds) {
        if (record->CurrentHeroId == HeroConfigs::DefaultHeroId) record->CurrentHeroId.clear();
    }
    return HeroConfigs::DefaultHeroId;
}

// Without a hero in the world played last, the home screen would have nothing to play. A new player has played no
// world yet, and gets the first hero in the first world.
void GiveLastPlayedWorldAHero(const GameConfigs& configs, PlayerProfile& profile, const std::set<std::string>& placed,
                              Resets& resets) {
    const std::string& lastPlayed = profile.Worlds.LastPlayedWorldId;
    const std::string worldId = configs.Worlds.Contains(lastPlayed) ? lastPlayed : WorldConfigs::DefaultWorldId;
    const std::shared_ptr<WorldProfile> record = FindRecord(profile.Worlds.Worlds, worldId);
    if (!record || !record->CurrentHeroId.empty()) return;
    record->CurrentHeroId = FreeHero(configs, profile, placed);
    if (!lastPlayed.empty()) {
        resets.push_back(fmt::format("{}, the world played last, has no hero, and {} stands there now", worldId,
                                     record->CurrentHeroId));
    }
}

}  // namespace

std::vector<std::string> CheckProfile(PlayerProfile& profile, const GameConfigs& configs) {
    Resets resets;
    Records<WorldProfile>& records = profile.Worlds.Worlds;
    MendIds(records, configs.Worlds);
    LeaveOutStrays(records, resets);
    AddMissing(profile.Worlds, configs.Worlds, resets);
    PlaceLegacyHero(profile);
    std::set<std::string> placed;
    PlaceHeroes(configs, records, placed, resets);
    GiveLastPlayedWorldAHero(configs, profile, placed, resets);
    return resets;
}

}  // namespace pelrook
