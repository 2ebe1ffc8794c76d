/*
 * Updates an old profile in place: it renames ids, adjusts card levels and hands values once kept
 * for the whole game to the world played last. Each step has its own guard against running twice.
 * The card steps compare CardVersion, the hero step needs a current hero id that is not empty, and
 * the progression step checks LastMigrationDone.
 */
#include "player/profile/Migrations.h"

#include "data/CardUpgradeConfigs.h"
#include "data/HeroConfigs.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {
namespace {

constexpr const char* OldHeroId = "hero00";

void MigrateCardId(std::string& id) {
    static const std::map<std::string, std::string> newIds = {
        {"weapon01", "weaponSword"},     {"weapon02", "weaponHammer"},
        {"weapon03", "weaponBow"},       {"weapon04", "weaponGloves"},
        {"weapon05", "weaponDoubleAxe"}, {"weapon06", "weaponSpear"},
        {"weapon07", "weaponHatchet"},   {"weapon08", "weaponMace"},
        {"weapon09", "weaponKunai"},     {OldHeroId, HeroConfigs::DefaultHeroId},
    };
    // Ids that are not in the table stay as they are. The new weapon names are not keys, so a card
    // that passes through both RenameWeapons and RenameHeroes is renamed just once.
    if (const auto found = newIds.find(id); found != newIds.end()) id = found->second;
}

void RenameWeapons(PlayerProfile& profile) {
    for (const auto& card : profile.Cards.Cards) MigrateCardId(card->Id);
    HeroProfiles& heroes = profile.Heroes;
    // The old list is used only while the new one is empty, so equipment already saved in the new
    // form is not overwritten.
    if (!heroes.LegacyEquippedWeaponIds || !heroes.EquippedWeaponIds.empty()) return;
    heroes.EquippedWeaponIds = *heroes.LegacyEquippedWeaponIds;
    std::ranges::for_each(heroes.EquippedWeaponIds, MigrateCardId);
}

void CompensateLevels(CardProfiles& cards) {
    const auto& newLevels = CardUpgradeConfigs::LevelCompensation;
    for (const auto& card : cards.Cards) {
        // Each card is looked up once, so a result is not mapped again: if the table held 5 to 7
        // and 7 to 9, a card at 5 would end at 7. A second run would raise it further, which the
        // version check in MigrateCards prevents.
        if (newLevels.contains(card->Level)) card->Level = newLevels.at(card->Level);
    }
}

void RenameHeroes(PlayerProfile& profile) {
    for (const auto& card : profile.Cards.Cards) MigrateCardId(card->Id);
    for (const auto& hero : profile.Heroes.Heroes) MigrateCardId(hero->Id);
    if (profile.Heroes.CurrentHeroId) MigrateCardId(*profile.Heroes.CurrentHeroId);
    IdMap<int>& usage = profile.Stats.HeroUsed;
    // The count points into the map and stays valid while the new key is added, because growth
    // does not move entries. Removal does, so it has to come last.
    if (const int* count = usage.Find(OldHeroId)) {
        usage[HeroConfigs::DefaultHeroId] = *count;
        usage.Remove(OldHeroId);
    }
}

void MigrateCards(PlayerProfile& profile) {
    // The version changes only after all the checks, so each one sees the saved number. A profile
    // at 8 goes through all three steps, one at 9 skips RenameWeapons, and one at 11 or above is
    // left alone.
    int& version = profile.Cards.CardVersion;
    if (version < 9) RenameWeapons(profile);
    if (version < 10) CompensateLevels(profile.Cards);
    if (version < 11) RenameHeroes(profile);
    version = std::max(version, 11);
}

// The one current hero becomes the hero of the world played last.
void MigrateCurrentHero(PlayerProfile& profile) {
    const std::string heroId = profile.Heroes.CurrentHeroId.value_or("");
    if (heroId.empty()) return;
    const std::string& worldId = profile.Worlds.LastPlayedWorldId;
    if (worldId.empty()) return Log::Error("MigrateCurrentHero failed because LastPlayedWorldId is null");
    const auto world = FindRecord(profile.Worlds.Worlds, worldId);
    if (!world) return Log::Error("MigrateCurrentHero failed because we can't find profile for world {}", worldId);

    world->CurrentHeroId = heroId;
    // Emptying the id marks the move as done. The early returns above leave it in place, so the
    // next load tries again.
    profile.Heroes.CurrentHeroId = "";
    Log::Info("*** MigrateCurrentHero SUCCESS. {} now assigned to {}", heroId, worldId);
}

// The one selected stage and list of King's quests become those of the world played last.
void MigrateCurrentWorldProgression(WorldProfiles& worlds) {
    if (worlds.LastMigrationDone >= 11) return;
    // Set before the world is looked up, so this step gets one attempt even if no world is found.
    // A second run would replace the world's own selected stage and quest list with the emptied
    // old fields.
    worlds.LastMigrationDone = 11;
    const std::string& worldId = worlds.LastPlayedWorldId;
    if (worldId.empty()) return;
    const auto world = FindRecord(worlds.Worlds, worldId);
    if (!world) {
        return Log::Error("MigrateCurrentWorldProgression failed because we can't find profile for world {}", worldId);
    }

    world->SecondaryQuestCompletedStatus = std::exchange(worlds.SecondaryQuestCompletedStatus, {});
    world->LastSelectedLevelIndex = std::exchange(worlds.LastSelectedLevelIndex, 0);
    worlds.ConsecutiveVictoryCount = -1;
    Preferences::SetString("PageName", worldId);
    Log::Info("*** MigrateCurrentWorldProgression SUCCESS. {} progression: Level index = {}", worldId,
              world->LastUnlockedLevelIndex);
}

}  // namespace

void MigrateProfile(PlayerProfile& profile) {
    // The cards go first because RenameHeroes also updates the current hero id, which the next
    // step copies into the world.
    MigrateCards(profile);
    MigrateCurrentHero(profile);
    MigrateCurrentWorldProgression(profile.Worlds);
}

}  // namespace pelrook
