/*
 * Keeps the worlds' progress and writes it straight into the profiles it was given. The
 * constructor pairs each world config with a saved record, then replaces unknown world ids, then
 * repairs the records, and each step relies on the one before. In play, OnGameReadyToStart notes
 * the world, and OnLevelEnded records quests, pays tokens and moves the frontier,
 * LastUnlockedLevelIndex, on or back. Each world has two flag lists indexed by stage, where true
 * means that the quest no longer pays. Heroes change worlds through SetHero.
 */
#include "player/worlds/PlayerWorldManager.h"

#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/quests/Quest.h"

namespace pelrook {
namespace {

// Grows the list but does not shorten it, so flags already recorded keep their values.
void PadTo(std::vector<bool>& flags, int size, bool value) {
    if (std::ssize(flags) < size) flags.resize(size, value);
}

void TrimTo(std::vector<bool>& flags, int size) {
    if (std::ssize(flags) > size) flags.resize(size);
}

// A stage without an entry counts as unpaid, and so do indices out of range.
bool IsPaid(const std::vector<bool>& flags, int levelIndex) {
    return levelIndex >= 0 && levelIndex < std::ssize(flags) && flags[levelIndex];
}

// Earlier stages without an entry count as paid.
void RecordQuest(std::vector<bool>& flags, int levelIndex, bool isDone) {
    // The order matters: with 2 flags and stage 4, the first call adds true for stages 2 and 3,
    // the second adds false for stage 4. Swapped, stages 2 and 3 would become unpaid.
    PadTo(flags, levelIndex, true);
    PadTo(flags, levelIndex + 1, false);
    // A failed replay leaves an earlier true in place, so the quest does not pay again.
    if (isDone) flags[levelIndex] = true;
}

// A world without levels gives 0 instead of -1.
int LastLevelIndex(const WorldData& world) {
    return std::max(0, world.GetLevelCount() - 1);
}

void OpenAllStages(WorldData& world) {
    WorldProfile& profile = world.Profile;
    profile.LastUnlockedLevelIndex = profile.LastCompletedLevelIndex = LastLevelIndex(world);
    // Stages without an entry are left unpaid for the secondary quest but paid for the main
    // quests; existing entries stay as they are.
    PadTo(profile.SecondaryQuestCompletedStatus, world.GetLevelCount(), false);
    PadTo(profile.MainQuestCompletedStatus, world.GetLevelCount(), true);
}

}  // namespace

PlayerWorldManager::PlayerWorldManager(Player& player, WorldProfiles& profiles) : _player(player), _profiles(profiles) {
    // Has to come first, since ExpectWorld finds its worlds in the list built here.
    BuildWorlds();
    // A world that has left the table is replaced, and no hero moves: the profile's check has put one in the world
    // played last.
    for (std::string* id :
         {&profiles.LastPlayedWorldId, &profiles.LastSelectedWorldId, &profiles.LastUnlockedWorldId}) {
        // An empty id is replaced silently, because the test stops before ExpectWorld can warn.
        if (id->empty() || !ExpectWorld(*id)) *id = WorldConfigs::DefaultWorldId;
    }
    // Runs after the ids are settled, as RepairWorld dereferences the config of the last unlocked
    // world. A record whose world is not in the table gets a warning and stays in the profile.
    for (const auto& record : profiles.Worlds) {
        if (WorldData* world = ExpectWorld(record->Id)) RepairWorld(*world);
    }
    PrepareKingTokenChests();
}

void PlayerWorldManager::BuildWorlds() {
    for (const WorldConfig* config : _player.Configs().Worlds.GetConfigs()) {
        // A world without a record gets a new one, which also joins the saved list. WorldData
        // refers to the record itself, so changes made through it land in the profile.
        std::shared_ptr<WorldProfile> profile = FindRecord(_profiles.Worlds, config->Id);
        if (!profile) profile = _profiles.Worlds.emplace_back(WorldProfile::Create(config->Id));
        // Relies on the configs arriving in order of Index from 0, since the previous world must
        // already be in the list and lookups use Index as a position. The first world asks for -1
        // and gets null.
        const WorldData* previous = GetWorldData(config->Index - 1);
        _worlds.push_back(std::make_unique<WorldData>(*config, *profile, _player.Configs().Levels, previous));
    }
}

// The tables may have changed since the save.
void PlayerWorldManager::RepairWorld(WorldData& world) {
    WorldProfile& profile = world.Profile;
    // Derived from the last unlocked world: if that has index 2, worlds 0 to 2 are open.
    world.IsUnlocked = world.Config.Index <= GetWorldConfig(_profiles.LastUnlockedWorldId)->Index;
    profile.LastSelectedLevelIndex = std::min(profile.LastSelectedLevelIndex, LastLevelIndex(world));

    // A frontier beyond the last stage could never be won.
    if (world.GetLevelCount() > 0) {
        // Skipped for a world without levels, whose saved frontier would otherwise drop to 0.
        profile.LastUnlockedLevelIndex = std::min(profile.LastUnlockedLevelIndex, LastLevelIndex(world));
    }
    // Fills up to the frontier but not the frontier itself: at 3, missing entries for stages 0 to
    // 2 become paid while stage 3 can still pay.
    PadTo(profile.SecondaryQuestCompletedStatus, profile.LastUnlockedLevelIndex, true);
    PadTo(profile.MainQuestCompletedStatus, profile.LastUnlockedLevelIndex, true);
}

WorldData* PlayerWorldManager::GetWorldData(int worldIndex) const {
    // The range check lets callers step to Index - 1 or Index + 1 and read null as the end of the
    // list.
    return worldIndex >= 0 && worldIndex < std::ssize(_worlds) ? _worlds[worldIndex].get() : nullptr;
}

WorldData* PlayerWorldManager::GetWorldData(const std::string& worldId) const {
    const WorldConfig* config = GetWorldConfig(worldId);
    return config ? GetWorldData(config->Index) : nullptr;
}

WorldData* PlayerWorldManager::ExpectWorld(const std::string& worldId) const {
    WorldData* world = GetWorldData(worldId);
    if (!world) Log::Warning("Can't find world config for {}", worldId);
    return world;
}

WorldProfile* PlayerWorldManager::GetWorldProfile(const std::string& worldId) const {
    WorldData* world = GetWorldData(worldId);
    return world ? &world->Profile : nullptr;
}

const WorldConfig* PlayerWorldManager::GetWorldConfig(const std::string& worldId) const {
    return _player.Configs().Worlds.Get(worldId);
}

void PlayerWorldManager::SetLastSelectedWorldId(const std::string& worldId) {
    if (!ExpectWorld(worldId)) return;
    _profiles.LastSelectedWorldId = worldId;
    Events.LastSelectedWorldIdChangedEvent.Raise(worldId);
}

bool PlayerWorldManager::IsWorldUnlocked(const std::string& worldId) const {
    const WorldData* world = GetWorldData(worldId);
    return world && world->IsUnlocked;
}

WorldData* PlayerWorldManager::GetNextLockedWorldData() const {
    // The config can be dereferenced because the constructor replaces an unknown id, and
    // UnlockWorld stores the id of an existing world.
    return GetWorldData(GetWorldConfig(_profiles.LastUnlockedWorldId)->Index + 1);
}

bool PlayerWorldManager::CanNextWorldBeUnlockedNow() const {
    const WorldData* next = GetNextLockedWorldData();
    return next && !next->IsUnlocked && next->IsReadyToUnlock();
}

void PlayerWorldManager::UnlockWorld(WorldData& world, Vec3 fxPosition) {
    // A repeated call neither moves the hero nor raises events.
    if (world.IsUnlocked) return;
    const std::string& worldId = world.Config.Id;
    world.IsUnlocked = true;
    SetLastSelectedWorldId(worldId);
    _profiles.LastUnlockedWorldId = worldId;
    // The hero comes from the last played world, so SetHero also makes the new world the last
    // played one. WorldUnlockedEvent follows when selection, unlocked id and hero are all in
    // place.
    SetHero(worldId, GetWorldProfile(_profiles.LastPlayedWorldId)->CurrentHeroId);
    Events.WorldUnlockedEvent.Raise(worldId, fxPosition);
}

int PlayerWorldManager::LastUnlockedLevelIndex(const std::string& worldId) const {
    const WorldData* world = ExpectWorld(worldId);
    return world ? world->Profile.LastUnlockedLevelIndex : 0;
}

int PlayerWorldManager::GetLastSelectedLevelIndex(const std::string& worldId) const {
    const WorldData* world = ExpectWorld(worldId);
    return world ? world->Profile.LastSelectedLevelIndex : 0;
}

void PlayerWorldManager::SetLastSelectedLevelIndex(const std::string& worldId, int levelIndex) {
    WorldData* world = ExpectWorld(worldId);
    if (!world) return;
    world->Profile.LastSelectedLevelIndex = levelIndex;
    Events.LastSelectedLevelChangedEvent.Raise(worldId, levelIndex);
}

// Copies, since callers pass the profiles' own ids, and a world's hero id is cleared before the new one is set.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void PlayerWorldManager::SetHero(std::string targetWorldId,
                                 std::string heroId) {  // NOLINT(performance-unnecessary-value-param)
    WorldData* target = ExpectWorld(targetWorldId);
    if (!target) return;
    // Looked up before the target changes; afterwards the search could find the target instead of
    // the world being left.
    const std::string oldWorldId = GetHeroWorld(heroId);
    if (!oldWorldId.empty() && oldWorldId != targetWorldId) {
        // Before the events, so that no listener finds the last played world without a hero.
        if (oldWorldId == _profiles.LastPlayedWorldId) _profiles.LastPlayedWorldId = targetWorldId;
        GetWorldProfile(oldWorldId)->CurrentHeroId.clear();
    }
    // Stores the new hero and learns in the same step whether the world was occupied, which
    // decides below whether its selected stage is kept.
    const bool hadHero = !std::exchange(target->Profile.CurrentHeroId, heroId).empty();
    if (!oldWorldId.empty() && oldWorldId != targetWorldId) {
        SetLastSelectedLevelIndex(oldWorldId, 0);
        Events.HeroSelectedEvent.Raise(oldWorldId, "");
    }
    // A world that was empty starts at stage 0, while one that only swaps heroes keeps its
    // selection.
    if (!hadHero) SetLastSelectedLevelIndex(targetWorldId, 0);
    Events.HeroSelectedEvent.Raise(targetWorldId, heroId);
}

std::string PlayerWorldManager::GetHeroWorld(const std::string& heroId) const {
    for (const auto& world : _worlds) {
        // Without the test for an empty id, the first world without a hero would match.
        if (!heroId.empty() && world->Profile.CurrentHeroId == heroId) return world->Config.Id;
    }
    return {};
}

bool PlayerWorldManager::HasHero(const std::string& worldId) const {
    const WorldData* world = ExpectWorld(worldId);
    return world && !world->Profile.CurrentHeroId.empty();
}

std::string PlayerWorldManager::GetCurrentWorldHeroId() const {
    const std::string& worldId = _profiles.LastPlayedWorldId;
    if (HasHero(worldId)) return GetWorldProfile(worldId)->CurrentHeroId;
    Log::Error("Something went wrong with GetCurrentWorldHeroId. No hero assigned to world {}", worldId);
    return HeroConfigs::DefaultHeroId;
}

void PlayerWorldManager::OnGameReadyToStart(const LevelData& level) {
    WorldData& world = level.GetWorldData();
    // A tutorial leaves the last played world alone, so the current hero is still looked up in the
    // world played before it.
    if (!world.Config.IsTutorial) _profiles.LastPlayedWorldId = world.Config.Id;
    Increase(world.Profile.GamePlayed);
}

void PlayerWorldManager::OnLevelEnded(bool hasWon, const LevelData& level, bool isHeroDead, int secondaryQuestTokens,
                                      int mainQuestTokens, int lootedTokens) {
    level.IncreasePlayCount();
    const bool isMainDone = level.AreMainQuestsCompleted();
    const bool isKingsDone = level.SecondaryQuest() && level.SecondaryQuest()->Completed();
    WorldProfile& profile = level.GetWorldData().Profile;
    // Recorded whether the stage was won or lost. Afterwards the reward getters return 0 for a
    // completed quest, which is why the token amounts arrive as arguments.
    RecordQuest(profile.SecondaryQuestCompletedStatus, level.LevelIndex, isKingsDone);
    RecordQuest(profile.MainQuestCompletedStatus, level.LevelIndex, isMainDone);

    // Looted tokens count in any case, quest tokens only for completed quests: 4 looted, 10 for
    // finished main quests and 5 for an unfinished secondary quest give 14.
    const int tokens = lootedTokens + (isMainDone ? mainQuestTokens : 0) + (isKingsDone ? secondaryQuestTokens : 0);
    if (tokens > 0) AddKingToken(tokens, TransactionReason::gameEnded);

    if (hasWon) {
        OnLevelWin(level);
    } else if (isHeroDead) {
        // Reached only without a win; a defeat that the hero survives leaves the frontier where it
        // is.
        MaybeGoBackToPreviousStage(level.WorldId);
    }
}

void PlayerWorldManager::OnLevelWin(const LevelData& level) {
    const WorldData& world = level.GetWorldData();
    WorldProfile& profile = world.Profile;
    int& frontier = profile.LastUnlockedLevelIndex;
    // Replaying an earlier stage opens nothing.
    if (frontier != level.LevelIndex) return;

    profile.LastCompletedLevelIndex = std::min(profile.LastCompletedLevelIndex + 1, LastLevelIndex(world));
    if (world.IsLastLevel(frontier)) {
        // The frontier stays on the last stage. Elsewhere ++frontier writes to the profile through
        // the reference: winning stage 3 makes it 4 and announces the id of stage 4.
        profile.Completed = true;
    } else if (const std::string nextId = world.GetLevelId(++frontier); !nextId.empty()) {
        Events.LevelUnlockedEvent.Raise(nextId);
    }
    Events.LastUnlockedLevelIndexChangedEvent.Raise(level.WorldId, frontier);
}

// A copy, since callers pass the profile's own id, and the events raised here may change it.
void PlayerWorldManager::MaybeGoBackToPreviousStage(
    std::string worldId) {  // NOLINT(performance-unnecessary-value-param)
    WorldData* world = ExpectWorld(worldId);
    // A completed world keeps its frontier, and its hero's boosts are not reset either.
    if (!world || world->Profile.Completed) return;
    WorldProfile& profile = world->Profile;
    const int frontier = std::max(0, profile.LastUnlockedLevelIndex - 1);
    // Raises its event before the frontier is lowered, so listeners still read the old frontier at
    // this point.
    SetLastSelectedLevelIndex(worldId, frontier);
    profile.LastUnlockedLevelIndex = frontier;
    // Keeps entries up to the new frontier: going from 4 to 3 leaves stages 0 to 3, and stage 4,
    // locked again, counts as unpaid.
    TrimTo(profile.SecondaryQuestCompletedStatus, frontier + 1);
    TrimTo(profile.MainQuestCompletedStatus, frontier + 1);
    Events.LastUnlockedLevelIndexChangedEvent.Raise(worldId, frontier);
    _player.HeroManager().ResetHPBoost(profile.CurrentHeroId);
    _player.GetBoostManager().ResetAllBoost();
}

void PlayerWorldManager::MaybeResetProgress(const HeroData* hero, bool wasLastGameInterrupted) {
    // Without a hero, only an interrupted game counts as lost.
    const bool wasLost = wasLastGameInterrupted || (hero && hero->Profile.HP == 0);
    if (wasLost && LastPlayedWorldId() == LastSelectedWorldId()) MaybeGoBackToPreviousStage(LastPlayedWorldId());
}

int PlayerWorldManager::GetMainQuestKingTokenRewardAmount(const std::string& worldId, int levelIndex) const {
    if (!AreMainQuestsRewardsAvailable(worldId, levelIndex)) return 0;
    const WorldData& world = *GetWorldData(worldId);
    // The boss amount applies until the world is completed; after a new reward window its last
    // stage pays the ordinary amount.
    const bool completesWorld = world.IsLastLevel(levelIndex) && !world.Profile.Completed;
    return completesWorld ? GameConstant::MainQuestBossKingToken : GameConstant::MainQuestKingToken;
}

int PlayerWorldManager::GetSecondaryQuestKingTokenRewardAmount(const std::string& worldId, int levelIndex) const {
    if (!IsSecondaryQuestRewardsAvailable(worldId, levelIndex)) return 0;
    const std::vector<int>& rewards = _player.Configs().App.GetKTVictoryRewards();
    // Stages past the end of the table earn its last entry: with 4 rewards, stage 9 reads
    // rewards[3].
    return rewards[std::clamp(levelIndex, 0, static_cast<int>(std::ssize(rewards)) - 1)];
}

bool PlayerWorldManager::AreMainQuestsRewardsAvailable(const std::string& worldId, int levelIndex) const {
    const WorldData* world = ExpectWorld(worldId);
    return world && !IsPaid(world->Profile.MainQuestCompletedStatus, levelIndex);
}

bool PlayerWorldManager::IsSecondaryQuestRewardsAvailable(const std::string& worldId, int levelIndex) const {
    const WorldData* world = ExpectWorld(worldId);
    return world && !IsPaid(world->Profile.SecondaryQuestCompletedStatus, levelIndex);
}

bool PlayerWorldManager::AreLevelQuestsRewardsLimited(const std::string& worldId, int levelIndex) const {
    // True once either kind has paid, and also for an unknown world, where neither is available.
    return !AreMainQuestsRewardsAvailable(worldId, levelIndex) ||
           !IsSecondaryQuestRewardsAvailable(worldId, levelIndex);
}

void PlayerWorldManager::ResetLevelQuestStatus() {
    for (const auto& world : _worlds) {
        for (auto* flags : {&world->Profile.MainQuestCompletedStatus, &world->Profile.SecondaryQuestCompletedStatus}) {
            // Cleared in place at the same length. An emptied list would make RecordQuest fill the
            // earlier stages with true, so they could not pay in the new window.
            flags->assign(flags->size(), false);
        }
    }
    _player.HeroManager().ResetFreeHeal();
}

void PlayerWorldManager::DebugGoToLastLevel() {
    WorldData& world = *GetWorldData(LastSelectedWorldId());
    _profiles.LastPlayedWorldId = world.Config.Id;
    // Opened before the selection changes, so listeners to that event find the last stage
    // unlocked.
    OpenAllStages(world);
    SetLastSelectedLevelIndex(world.Config.Id, LastLevelIndex(world));
}

void PlayerWorldManager::DebugUnlockNextWorld() {
    WorldData* next = GetNextLockedWorldData();
    if (!next) return;
    UnlockWorld(*next, Vec3(0));
    // Finishes the worlds before the new one and leaves that one untouched: unlocking index 3
    // completes 0 to 2. The events of UnlockWorld have been raised by then.
    for (int index = 0; index < next->Config.Index; ++index) {
        OpenAllStages(*_worlds[index]);
        _worlds[index]->Profile.Completed = true;
    }
}

}  // namespace pelrook
