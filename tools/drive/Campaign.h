// A new player's way through the worlds, played through the real screens: fights, the rewards of the map, healing,
// upgrades, the choice of weapons and the unlocking of worlds, in sittings with long breaks between. The decisions are
// a small policy of their own, apart from the taps that carry them out, so that they can be read and tested alone.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "drive/Autoplayer.h"
#include "engine/core/DateTime.h"

namespace pelrook {

class Driver;

// What a sensible player decides, from what the screens show.
namespace CampaignPolicy {

// The hero details and the wallet.
struct HeroView {
    int HP = 0;
    int MaxHP = 0;

    // Of a full heal in coins; 0 when the hero is already full.
    int HealPrice = 0;
    int Coins = 0;
};

// Heals when the wounds would make the next fight a gamble, or before a boss, as long as it leaves coins to spare.
bool ShouldHeal(const HeroView& hero, bool nextIsBoss);

// An upgrade that the screens offer: a card with the XP for its next level, and its price in coins.
struct Offer {
    std::string Name;
    int Price = 0;
};

// The cheapest offer that leaves enough for a heal; none when nothing is worth it.
std::optional<Offer> ChooseUpgrade(const std::vector<Offer>& offers, int coins, int healReserve);

// The briefing's mark on a weapon for the stage's monsters.
enum class Mark { Bad, None, Good };

struct WeaponTile {
    std::string Id;

    // The slot that it fits: short, medium or long range.
    int Range = 0;
    int Level = 1;

    // As the tile shows it; 0 when it shows none.
    int Damage = 0;
    CampaignPolicy::Mark Mark = Mark::None;
    bool IsEquipped = false;
};

// The fights lost on the stage at hand with each weapon in hand.
using Losses = std::map<std::string, int>;

// The weapons to equip, one for each range that has any: the most damage, which a good mark doubles and a bad one
// halves (the level where no damage shows), and each fight lost with it here divides; the weapon in hand keeps its
// place on a tie. Lists only the ones that are not equipped yet.
std::vector<std::string> ChooseWeapons(const std::vector<WeaponTile>& owned, const Losses& losses = {});

// A sitting ends after its fights, or sooner once the hero is too weak to fight and too poor to heal.
bool ShouldEndSitting(int fightsInSitting, int fightsPerSitting, const HeroView& hero);

}  // namespace CampaignPolicy

struct CampaignOptions {
    int FightsPerSitting = 10;
    TimeSpan SittingGap = TimeSpan::FromHours(8);
    PlayStyle Style = PlayStyle::ToWin;

    // 0 for all of them.
    int Worlds = 0;

    // Each first attempt at a stage is also played at random from the same saved state, which is then put back.
    bool CompareAtRandom = true;

    // A player who has fought this often without reaching the end is stuck.
    int MostFights = 600;
};

// One stage's line of the table.
struct StageRow {
    int World = 0;
    int Stage = 0;

    // The fights until it was won, or all of them while it is not.
    int Attempts = 0;

    // The attempts that the hero did not survive; the others ran out of turns.
    int Falls = 0;

    // Fights on the stage once it was won, when a fall on the next one brought the hero back to it.
    int Replays = 0;
    bool IsBoss = false;

    // Of the fight that won it, the turns to the main quests' end; 0 while it is not won.
    int Turns = 0;
    int HitPointsLost = 0;
    int HeroLevel = 0;
    std::vector<int> WeaponLevels;
    bool IsWon = false;

    // The tries at random from the state before the first attempt.
    bool WonAtRandom = false;
    bool TriedAtRandom = false;

    bool IsFirstAttemptWin() const { return IsWon && Attempts == 1; }

    // Such as 2-10.
    std::string Name() const { return std::to_string(World) + "-" + std::to_string(Stage); }
};

struct CampaignResult {
    uint64_t Seed = 0;
    std::vector<StageRow> Stages;
    int Fights = 0;
    int Sittings = 0;
    bool ReachedTheEnd = false;

    // It fought the most fights allowed without getting through.
    bool IsStuck = false;

    // Logged on the way, leaving out the notes of the rules.
    std::vector<std::string> Warnings;

    int StagesWon() const;
};

// A world's stages in one campaign, and how many of them were won at the first attempt, by the autoplayer and at
// random from the same state.
struct FirstAttempts {
    int Stages = 0;
    int Won = 0;
    int TriedAtRandom = 0;
    int WonAtRandom = 0;
};

FirstAttempts FirstAttemptsIn(const CampaignResult& result, int world);

// Plays from the profile that the driver started with until the last boss falls, the worlds asked for are done or the
// player is stuck. Prints a row per stage as it is won.
CampaignResult PlayCampaign(Driver& driver, const CampaignOptions& options);

// The table's header, a row, and the summary of first attempts by world, for the rows.
std::string CampaignHeader();
std::string FormatRow(const StageRow& row);
std::string FormatSummary(const CampaignResult& result);

}  // namespace pelrook
