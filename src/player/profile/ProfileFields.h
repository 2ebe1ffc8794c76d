// The profile's format: each record's JSON keys in the order written. The reader and the writer both follow these
// lists.
#pragma once

#include <concepts>
#include <limits>

#include "player/profile/PlayerProfile.h"

namespace pelrook::ProfileFields {

// The writer's IsLeftOut goes by the member's type as well as by its handling: an empty list or
// map is left out under UnlessEmpty alone. To the reader only DefaultFree differs: it clears such
// members before it looks at a record's keys, and treats the other three alike.
enum Handling {
    // Written even when null, zero or false. A missing key leaves the record's initial value.
    Always,

    // Left out when null, zero or false. A missing key sets that value, whatever the initial one.
    DefaultFree,

    // Left out like DefaultFree, but a missing key leaves the initial value.
    Kept,

    // A list that is left out when empty.
    UnlessEmpty,
};

// Numbers that the game loops over or multiplies must lie within bounds, and amounts, counts and levels cannot be
// negative. One outside them is read as though its key were missing; a list's or a map's bounds hold for each of its
// numbers.
struct Bounds {
    // Both ends are included, and left as they are they let every finite number through. Only the
    // reader checks them; the writer takes no notice of bounds.
    double Min = std::numeric_limits<double>::lowest();
    double Max = std::numeric_limits<double>::max();
};

// Sets the lower end alone, so a count may go as high as its type can hold.
inline constexpr Bounds NotNegative{0};
inline constexpr Bounds Index{0, 1000};
inline constexpr Bounds Large{0, 1'000'000};
inline constexpr Bounds CardLevel{0, 100};
inline constexpr Bounds Volume{0, 1};
// A hundred years. The saved-game slot refuses a longer time as one that cannot be, so a profile that claimed one
// would set the slot aside at every save.
inline constexpr Bounds PlayedSeconds{0, 100 * 365.25 * 86'400};

// The record to fill, or the constant one to write.
template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

// Each overload calls field once per key, with the member, its handling and, for numbers, its
// bounds. The writer walks a list once, in this order; the reader walks it once to clear the
// DefaultFree members and then once for each key in the text. The record's exact type picks the
// overload, const or not, so a record type without a list here cannot be read or written: the call
// would not compile.
void Describe(auto&& field, Is<HeroProfile> auto& hero) {
    field("Id", hero.Id, DefaultFree);
    field("HP", hero.HP, DefaultFree, NotNegative);
    field("HPMaxBonus", hero.HPMaxBonus, DefaultFree, Large);
    field("ubla", hero.HealBadgeAck, DefaultFree);
}

void Describe(auto&& field, Is<HeroProfiles> auto& heroes) {
    // A missing key leaves what the record starts with, where DefaultFree would empty it. An empty
    // list is written either way.
    field("Heroes", heroes.Heroes, Always);
    field("laht", heroes.LastAutoHealingTime, DefaultFree);
    // An optional text has two empty states. Without a value the key is left out; the empty text
    // that PlaceLegacyHero leaves behind once the hero has moved is written as "", and is read
    // back as a value that is empty.
    field("curr", heroes.CurrentHeroId, DefaultFree);
    field("eq2", heroes.EquippedWeaponIds, DefaultFree);
    field("fhc", heroes.IsFreeHealingCountAvailable, DefaultFree, NotNegative);
    field("frt", heroes.LastFreeReviveTime, DefaultFree);
    field("eq", heroes.LegacyEquippedWeaponIds, DefaultFree);
}

void Describe(auto&& field, Is<KeyProfile> auto& keys) {
    // Without this key the record's starting value stays, while without "til" the index is set to
    // 0.
    field("sd", keys.NextKeyStartDate, Kept);
    field("til", keys.EndGameChestTimelineIndex, DefaultFree, NotNegative);
}

void Describe(auto&& field, Is<WeaponProfile> auto& weapon) {
    field("Id", weapon.Id, DefaultFree);
}

void Describe(auto&& field, Is<WeaponProfiles> auto& weapons) {
    field("Weapons", weapons.Weapons, Always);
}

void Describe(auto&& field, Is<WorldProfile> auto& world) {
    // An id that is missing or cannot be read comes out empty. MendIds then fills it in from the
    // record's place in the list, so the records must keep the order of the tables.
    field("Id", world.Id, DefaultFree);
    field("unIndex", world.LastUnlockedLevelIndex, DefaultFree, Index);
    // Allows -1 as well, which is written because it is not zero. A 0 is left out and comes back
    // as 0, since the reader clears the member first; a missing key therefore never means -1.
    field("comIndex", world.LastCompletedLevelIndex, DefaultFree, Bounds{-1, Index.Max});
    field("gp", world.GamePlayed, DefaultFree, NotNegative);
    field("egcs", world.EndGameChestSpawned, DefaultFree, NotNegative);
    field("c", world.Completed, DefaultFree);
    // The bounds reach each number inside. In a list a negative one is read as 0 and keeps its
    // place, so that [3, -1, 5] becomes [3, 0, 5]; in a map its entry is left out.
    field("pc", world.PlayCountByLevel, Kept, NotNegative);
    // A world without a hero has an empty id here, which is written as null. The reader passes
    // over a null, and the member keeps its initial value.
    field("chid", world.CurrentHeroId, Always);
    field("mqcs", world.MainQuestCompletedStatus, Kept);
    field("sqcs", world.SecondaryQuestCompletedStatus, Kept);
    field("lastSin", world.LastSelectedLevelIndex, DefaultFree, Index);
    field("cpli1r", world.CheckpointLevelIndex, Always);
    field("rdrr", world.BossDeadRewardReceived, Always);
}

void Describe(auto&& field, Is<WorldProfiles> auto& worlds) {
    // A missing list is read as an empty one, and AddMissing then creates a record for each world
    // of the tables.
    field("w", worlds.Worlds, DefaultFree);
    field("lastS", worlds.LastSelectedWorldId, DefaultFree);
    // AddMissing reports a world without a record as started afresh only if its index is not
    // beyond this world's.
    field("lastU", worlds.LastUnlockedWorldId, DefaultFree);
    // While this is empty, GiveLastPlayedWorldAHero takes the player for a new one: it uses the
    // default world, and reports nothing.
    field("lastPl", worlds.LastPlayedWorldId, DefaultFree);
    // An amount of 1'000'000 is still read, but 1'000'001 is out of range and becomes 0, as a
    // missing key would give.
    field("kta", worlds.KingTokenAmount, DefaultFree, Large);
    field("cri", worlds.CurrentRewardIndex, DefaultFree, Index);
    field("lmd", worlds.LastMigrationDone, DefaultFree, NotNegative);
    field("ktcs", worlds.KingTokenChestStatus, Kept);
    field("cpli1", worlds.CheckpointLevelIndex, Always);
    field("lastSin", worlds.LastSelectedLevelIndex, DefaultFree, Index);
    field("cvc", worlds.ConsecutiveVictoryCount, Always);
    field("sqcs", worlds.SecondaryQuestCompletedStatus, Kept);
}

void Describe(auto&& field, Is<ChestProfile> auto& chest) {
    field("id", chest.Id, DefaultFree);
    field("c2", chest.ChestOpenedCount, DefaultFree, Large);
    field("dt2", chest.ChestStartedDate, DefaultFree);
}

void Describe(auto&& field, Is<ChestProfiles> auto& chests) {
    field("ads", chests.ChestAds, DefaultFree);
    field("dly2", chests.ChestDaily, DefaultFree);
    // An index of 1001 is read as 0, and is not cut down to 1000.
    field("dlyin", chests.ChestDailyIndex, DefaultFree, Index);
}

void Describe(auto&& field, Is<RewardsLimitProfile> auto& limit) {
    field("t2", limit.TimeStart, DefaultFree);
    field("co", limit.ChestOpenedCount, DefaultFree, NotNegative);
}

void Describe(auto&& field, Is<LevelQuestsRewardsLimitProfile> auto& limit) {
    field("t2", limit.LastReset, DefaultFree);
}

void Describe(auto&& field, Is<CardProfile> auto& card) {
    // A hero's card bears the hero's own id: FreeHero looks the card's id up among the heroes.
    field("Id", card.Id, DefaultFree);
    field("lvl", card.Level, DefaultFree, CardLevel);
    field("xp", card.XP, DefaultFree, NotNegative);
    field("in", card.IsNew, DefaultFree);
    // A missing key means a locked card, which FreeHero passes over when it looks for a hero to
    // place.
    field("iu", card.IsUnlocked, DefaultFree);
    // HeroProfile uses the same key for another member. Keys need to differ only within one
    // record, as the reader compares them with that record's list alone.
    field("ubla", card.UpgradeBadgeLevelAck, DefaultFree, CardLevel);
}

void Describe(auto&& field, Is<CardProfiles> auto& cards) {
    field("Cards", cards.Cards, Always);
    field("cv", cards.CardVersion, DefaultFree, NotNegative);
}

void Describe(auto&& field, Is<StoryProfiles> auto& story) {
    field("i", story.IntroSeen, DefaultFree);
    field("go", story.GameOverSeen, DefaultFree);
}

void Describe(auto&& field, Is<BoostProfile> auto& boost) {
    field("BoostsInventory", boost.BoostsInventory, Always);
}

void Describe(auto&& field, Is<TutorialProfiles> auto& tutorials) {
    field("ts", tutorials.TutorialSeen, DefaultFree);
}

void Describe(auto&& field, Is<IdleRewardsProfile> auto& idle) {
    field("lr", idle.LastReset, DefaultFree);
    // A missing, zero or out of range multiplier is 0 after reading, and Repair then makes it 1.
    field("rm", idle.RewardsMultiplier, DefaultFree, Index);
    field("tem", idle.RewardsMultiplierTimeElapsedMinutes, DefaultFree, Large);
}

void Describe(auto&& field, Is<LootProfile> auto& loot) {
    // Repair overwrites this with the key of the map entry that holds the record, so the key
    // decides when the two differ.
    field("LootId", loot.LootId, DefaultFree);
    field("q", loot.Amount, DefaultFree, NotNegative);
}

void Describe(auto&& field, Is<LootProfiles> auto& wallet) {
    field("Loots", wallet.Loots, DefaultFree);
}

void Describe(auto&& field, Is<SettingsProfile> auto& settings) {
    field("bs", settings.BatterySavingEnabled, DefaultFree);
    field("hfe", settings.HapticFeedbackEnabled, DefaultFree);
    // A false is written here, because a missing key would bring back the initial value. The two
    // switches above leave a false out, and read a missing key as false.
    field("awbe", settings.AttackWithButtonEnabled, Always);
    // A volume outside the range is not brought to the nearer end: 1.5 is read as 0, not as 1.
    field("mv", settings.MusicVolume, DefaultFree, Volume);
    field("sv", settings.SoundVolume, DefaultFree, Volume);
    field("lang", settings.Language, DefaultFree);
}

void Describe(auto&& field, Is<ShopProfile> auto& shop) {
    field("ncinapp", shop.NonConsumableInAppPurchased, DefaultFree);
    // An empty list is left out here, where the other handlings would write it as []. The reader
    // does not clear the member when the key is missing.
    field("dlvd", shop.DeliveredTransactions, UnlessEmpty);
}

void Describe(auto&& field, Is<SpecialOfferProfile> auto& offer) {
    field("op", offer.OfferPurchased, DefaultFree);
    field("os", offer.OfferSeen, DefaultFree);
    field("lhosd", offer.LastHeroOfferStartDate, DefaultFree);
    field("lpo", offer.LastProductOffered, DefaultFree);
}

void Describe(auto&& field, Is<SystemMessageProfile> auto& messages) {
    field("ms", messages.MessagesSeen, Kept);
}

void Describe(auto&& field, Is<QuestProfile> auto& quest) {
    field("id", quest.Id, DefaultFree);
    field("pr", quest.Progress, DefaultFree, NotNegative);
    field("prda", quest.ProgressData, UnlessEmpty);
    field("sti", quest.StepIndex, DefaultFree, Index);
    field("obj", quest.Objective, DefaultFree, NotNegative);
    field("str1", quest.ParamStr1, DefaultFree);
    field("str2", quest.ParamStr2, DefaultFree);
    // May be negative, so the range runs from -1'000'000 to 1'000'000.
    field("int1", quest.ParamInt1, DefaultFree, Bounds{-Large.Max, Large.Max});
}

void Describe(auto&& field, Is<NonLevelQuestProfile> auto& daily) {
    // Repair removes a quest whose state is missing or could not be read, so no entry without one
    // outlives the reading.
    field("qst", daily.Profile, DefaultFree);
    field("cm", daily.Claimed, DefaultFree);
    field("gen", daily.GenTime, DefaultFree);
}

void Describe(auto&& field, Is<NonLevelQuestProfiles> auto& dailies) {
    field("qsts", dailies.Quests, Always);
    field("wt2", dailies.LastReset, DefaultFree);
    field("lurt", dailies.LastUserRefreshTime, DefaultFree);
}

void Describe(auto&& field, Is<AchievementProfile> auto& achievement) {
    // As with the daily quests, Repair drops an entry that has no state.
    field("qst", achievement.Profile, DefaultFree);
}

void Describe(auto&& field, Is<AchievementsProfiles> auto& achievements) {
    field("qsts", achievements.Quests, Always);
}

void Describe(auto&& field, Is<AnnouncementProfile> auto& announcement) {
    field("seen", announcement.BetaWarningSeen, DefaultFree);
}

void Describe(auto&& field, Is<StatsProfile> auto& stats) {
    // A time beyond the bound is read as 0, not shortened to it.
    field("played", stats.TimePlayedSec, DefaultFree, PlayedSeconds);
    field("playedTime", stats.TimePlayedSavedTime, DefaultFree);
    field("flogin", stats.FirstLoginTime, DefaultFree);
    field("vChest", stats.VictoryChestOpenedCount, DefaultFree, NotNegative);
    field("mkill", stats.MonsterKills, Kept, NotNegative);
    field("weUse", stats.WeaponUsed, Kept, NotNegative);
    field("heUse", stats.HeroUsed, Kept, NotNegative);
    field("glc", stats.GameLostCount, DefaultFree, NotNegative);
    field("gwc", stats.GameWinCount, DefaultFree, NotNegative);
    field("bco", stats.BestCombo, DefaultFree, NotNegative);
    field("sqc", stats.SecondaryQuestCompleted, DefaultFree, NotNegative);
    field("gac", stats.GameAbandonnedCount, DefaultFree, NotNegative);
    field("lgat", stats.LootGathered, Kept, NotNegative);
    field("mosp", stats.MoneySpent, DefaultFree, NotNegative);
}

void Describe(auto&& field, Is<RemoteRewardProfile> auto& rewards) {
    field("codes", rewards.RedeemedCode, DefaultFree);
}

void Describe(auto&& field, Is<PlayerProfile> auto& profile) {
    // A section that is missing keeps all its initial values, but one present as {} has its
    // DefaultFree members cleared. The two are not the same, which is why sections are always
    // written, even when nothing in them is.
    field("Heroes", profile.Heroes, Always);
    field("Keys", profile.Keys, Always);
    field("Weapons", profile.Weapons, Always);
    field("Worlds", profile.Worlds, Always);
    field("Chests", profile.Chests, Always);
    field("RewardsLimits", profile.RewardsLimits, Always);
    field("LevelQuestsRewardsLimit", profile.LevelQuestsRewardsLimit, Always);
    field("Cards", profile.Cards, Always);
    field("Story", profile.Story, Always);
    field("Boost", profile.Boost, Always);
    field("Tutorial", profile.Tutorial, Always);
    field("IdleRewards", profile.IdleRewards, Always);
    field("Loots", profile.Loots, Always);
    field("Settings", profile.Settings, Always);
    field("Shop", profile.Shop, Always);
    field("SpecialOffer", profile.SpecialOffer, Always);
    field("sm", profile.SystemMessage, Always);
    field("dqu2", profile.DailyQuestProfiles, Always);
    field("aqu2", profile.AchievementQuestProfiles, Always);
    field("annon", profile.Announcement, Always);
    field("Stats", profile.Stats, Always);
    field("rew", profile.RemoteRewards, Always);
    field("ppa", profile.PrivacyPolicyAgreementAccepted, Always);
    // Without DefaultFree nothing is cleared first, so a count out of range leaves the initial
    // value and not 0.
    field("frcp", profile.ChestAdsViewedCount, Always, Large);

    // The format has these two under both names.
    field("PrivacyPolicyAgreementAccepted", profile.PrivacyPolicyAgreementAccepted, Always);
    // The later key in the text wins: with 3 under "frcp" and 5 here the count is 5. With -1 here
    // it stays 3, since a value out of range changes nothing.
    field("ChestAdsViewedCount", profile.ChestAdsViewedCount, Always, Large);
    field("UID", profile.UID, Always);
}

}  // namespace pelrook::ProfileFields
