/*
 * Plays a campaign by tapping named nodes on the screens and reading their labels back, while
 * CampaignPolicy decides what to heal, buy and equip. PlayCampaign loops: errands around the home
 * screen, a look at the hero, perhaps a long break or a trial at random, then FightStage, whose
 * Fight is booked into the stage's row. GoHome comes between the steps because the next one looks
 * for its button on the home screen. A heal price seen by CareForHero but not paid travels on as
 * healReserve, so that weapon upgrades leave coins for it. RowOf keeps one row for a stage, which
 * the formatters at the end turn into text.
 */
#include "drive/Campaign.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

#include "app/App.h"
#include "battle/GameController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "characters/Hero.h"
#include "data/GameConfigs.h"
#include "data/LevelData.h"
#include "drive/Driver.h"
#include "drive/Script.h"
#include "engine/core/Clock.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Control.h"
#include "engine/ui/InputHandler.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

using namespace CampaignPolicy;

// How long a person looks at a screen before the next tap.
constexpr float Glance = 0.6f;

// A reveal shows one card a tap; no reward has more.
constexpr int MostRevealTaps = 40;

// The index is a weapon's Range: 0 short, 1 medium, 2 long. LookAtWeapons uses it for these
// sections, for SlotNames and for the equipped ids alike, so the three must keep the same order.
const char* const RangeSections[] = {"ShortRange", "MediumRange", "LongRange"};
const char* const SlotNames[] = {"Short", "Medium", "Long"};

// Throws instead of giving null, so callers chain on the result without a check. It is looked up
// anew on each call and not kept, since TryAtRandom restarts the game in the middle of a campaign.
Player& CurrentPlayer() {
    Player* player = App::IsCreated() ? App::Instance().GetPlayerManager().CurrentPlayer() : nullptr;
    if (!player) throw DriveError("There is no player yet");
    return *player;
}

// The wallet's coins, as the top bar shows them.
int Coins() {
    return CurrentPlayer().LootManager().GetLoot("lootCoin").Amount();
}

// Null while the current world has no hero, which is an ordinary state on entering a new world;
// callers check for it.
HeroData* WorldHero() {
    const std::string id = CurrentPlayer().WorldManager().GetCurrentWorldHeroId();
    return id.empty() ? nullptr : CurrentPlayer().HeroManager().GetHeroData(id);
}

// Cards come face down, and each tap turns one or moves on.
void TapThroughReveals(Driver& driver) {
    for (int taps = 0; taps < MostRevealTaps; ++taps) {
        // The wait comes before the look, so that a card still on its way in is not taken for the
        // end of the reveal.
        driver.Wait(Glance);
        if (!driver.CanTap("Tap")) return;
        driver.Tap("Tap");
    }
}

// The way home leaves alone the cards of a reward that comes a moment after the home screen, such as a step of the
// King's track that the tokens of a donation complete.
void GoHome(Driver& driver) {
    // Goes home again after each late reveal, since tapping through cards may leave another screen
    // in front. Three rounds bound it; it returns as soon as a glance at the home screen shows
    // nothing to tap.
    for (int tries = 0; tries < 3; ++tries) {
        std::istringstream lines("home");
        RunScript(driver, lines, "campaign");
        driver.Wait(Glance);
        if (!driver.CanTap("Tap")) return;
        TapThroughReveals(driver);
    }
}

// The first number in a label, such as the 300 of "FULL HP 300" or the 1 of "Lv. 1"; blanks between digits are the
// thousands' separator.
std::optional<int> NumberIn(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        // For "HP 1 200 / 3 000" the letters are skipped, "1" and "200" join across the blank, and
        // the slash ends the number: 1200. A comma would end it too, so "1,200" gives 1.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (!digits.empty() && c != ' ') {
            break;
        }
    }
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // No digits, or a number too large for an int, gives nothing rather than 0, so that each
    // caller chooses its own fallback.
    return digits.empty() || error != std::errc() ? std::nullopt : std::optional(number);
}

// The text of the frontmost visible label of that name, or of the first text below it; inside the given node, if any.
std::string LabelOf(const Target& label, const Node* inside = nullptr) {
    for (const Sighting& sighting : Sight::Find(label)) {
        if (inside && !sighting.Subject->IsInside(*inside)) continue;
        // A match without any text in it is passed over and the next one behind it is tried.
        if (const Ref<Text> text = sighting.Subject->GetInChildren<Text>()) return text->PlainText();
    }
    return "";
}

// True if at least one match is uncovered and its control, where it has one, accepts input. A
// greyed-out button is therefore not there for TapIfThere, although it can be seen.
bool IsInteractable(const Target& target) {
    for (const Sighting& sighting : Sight::FindTappable(target)) {
        const Ref<Control> control = InputHandler::Above(*sighting.Subject).As<Control>();
        if (!sighting.Cover && (!control || control->IsInteractable())) return true;
    }
    return false;
}

// Most steps of the campaign are optional, so a missing target is an answer and not an error.
// Callers chain these calls with &&, where the second tap is tried only after the first has gone
// through and its screen has had a moment to appear.
bool TapIfThere(Driver& driver, const Target& target) {
    if (!IsInteractable(target)) return false;
    driver.Tap(target);
    driver.Wait(Glance);
    return true;
}

// A dialog takes a moment to leave, and covers what is below it till then.
void CloseDialog(Driver& driver) {
    TapIfThere(driver, "Close");
    driver.Wait(Glance);
}

// ---- Between fights

void CollectIdleRewards(Driver& driver) {
    // The chest is tapped only while the COLLECT text shows, so an empty chest costs no detour.
    if (!driver.IsVisible(Target::Text("COLLECT")) || !TapIfThere(driver, "IdleChest")) return;
    driver.Wait(Glance);
    if (TapIfThere(driver, "Claim")) TapThroughReveals(driver);
    GoHome(driver);
}

void OpenMapChests(Driver& driver) {
    // The loop ends at the first look that finds no Open; the bound of three keeps a button that
    // stays from holding up the campaign.
    for (int chests = 0; chests < 3 && TapIfThere(driver, "Open"); ++chests) TapThroughReveals(driver);
    GoHome(driver);
}

void ClaimQuests(Driver& driver) {
    if (!TapIfThere(driver, "DailyQuests")) return;
    driver.Wait(Glance);
    // Each claim may bring cards that cover the list, so they are tapped away before the next
    // Claim is looked for.
    for (int quests = 0; quests < 6 && TapIfThere(driver, "Claim"); ++quests) TapThroughReveals(driver);
    GoHome(driver);
}

void OpenFreeChest(Driver& driver) {
    if (!TapIfThere(driver, "Shop")) return;
    driver.Wait(Glance);
    // Open is tried only after FREE has been tapped, so a chest that costs something is not opened
    // here.
    if (TapIfThere(driver, Target::Text("FREE")) && TapIfThere(driver, "Open")) TapThroughReveals(driver);
    GoHome(driver);
}

// HP comes from the bar on the screen, or from the profile when the bar shows no number. HealPrice
// stays 0, as it is known only once the heal dialog is open.
HeroView LookAtHero(const HeroData& hero) {
    return {.HP = NumberIn(LabelOf("HPBar")).value_or(hero.Profile.HP), .MaxHP = hero.GetHPMax(), .Coins = Coins()};
}

// The hero's details: a heal when the policy wants one, then an upgrade.
HeroView CareForHero(Driver& driver, bool nextIsBoss) {
    // The returned view serves twice in PlayCampaign: it helps decide whether the sitting ends,
    // and its HealPrice becomes the reserve for weapon upgrades. If the hero's details cannot be
    // reached, the view is all zeros and nothing is reserved.
    HeroData* hero = WorldHero();
    if (!hero || !TapIfThere(driver, "Heroes") || !TapIfThere(driver, Target::Text(hero->Config.Name))) return {};
    HeroView view = LookAtHero(*hero);
    if (view.HP < view.MaxHP && TapIfThere(driver, "Heal")) {
        view.HealPrice = NumberIn(LabelOf("HealLoot")).value_or(0);
        // With 120 of 300 HP and a price label of 450, HealPrice becomes 450. If the policy
        // declines, the 450 stays in the view as the amount to hold back. If it heals, the view is
        // read afresh, with HealPrice 0 again and the coins that are left.
        if (ShouldHeal(view, nextIsBoss)) {
            TapIfThere(driver, "HealLoot");
            view = LookAtHero(*hero);
        } else {
            CloseDialog(driver);
        }
    }
    if (IsInteractable("Upgrade")) {
        const std::optional<int> price = NumberIn(LabelOf("Price"));
        // A list of one offer turns ChooseUpgrade into a yes or no. It must come after the heal,
        // so that it weighs the coins that remain.
        if (price && ChooseUpgrade({{hero->Id(), *price}}, view.Coins, view.HealPrice)) TapIfThere(driver, "Upgrade");
    }
    GoHome(driver);
    return view;
}

// A mark belongs to the tile if its node lies inside it. Good is asked for first and wins if both
// should show.
Mark MarkOn(const Node& tile) {
    const auto shows = [&](const char* name) {
        return std::ranges::any_of(Sight::Find(name),
                                   [&](const Sighting& mark) { return mark.Subject->IsInside(tile); });
    };
    return shows("Good") ? Mark::Good : shows("Bad") ? Mark::Bad : Mark::None;
}

// The weapons page as it shows: the slots above, and below them the other weapons found, with their marks for the
// stage that opened the page.
std::vector<WeaponTile> LookAtWeapons() {
    std::vector<WeaponTile> tiles;
    const std::vector<std::string> equipped = CurrentPlayer().HeroManager().EquippedWeaponIds();
    for (int range = 0; range < std::ssize(RangeSections); ++range) {
        const std::vector<Sighting> slots = Sight::Find(SlotNames[range]);
        // A slot counts only if it is on the screen and holds a weapon; the size check allows for
        // a list of ids shorter than three.
        if (!slots.empty() && range < std::ssize(equipped) && !equipped[range].empty()) {
            const Node& slot = *slots.front().Subject;
            // The slot's node is named after its range, so the weapon's id has to come from the
            // player's data. In the grid below, the tiles themselves are named by weapon id.
            tiles.push_back({.Id = equipped[range],
                             .Range = range,
                             .Level = NumberIn(LabelOf("Level", &slot)).value_or(1),
                             .Damage = NumberIn(LabelOf("Damage", &slot)).value_or(0),
                             .Mark = MarkOn(slot),
                             .IsEquipped = true});
        }
        const std::vector<Sighting> sections = Sight::Find(RangeSections[range]);
        const Ref<Node> grid = sections.empty() ? nullptr : sections.front().Subject->FindChild("Tiles");
        for (const Ref<Node>& tile : grid ? grid->Children() : std::vector<Ref<Node>>{}) {
            const Ref<Control> control = tile->Get<Control>();
            // Leaves out tiles that are hidden, disabled or out of reach of a tap, so that what
            // ChooseWeapons picks from the grid can also be tapped.
            if (!tile->IsActive() || !control || !control->IsInteractable() || Sight::FindTappable(tile->Name).empty())
                continue;
            // The grid may show a weapon that is also in a slot. It is then listed twice, both
            // times as equipped, and UpgradeWeapons does not count it among the others.
            tiles.push_back({.Id = tile->Name,
                             .Range = range,
                             .Level = NumberIn(LabelOf("Level", tile.Get())).value_or(1),
                             .Damage = NumberIn(LabelOf("Damage", tile.Get())).value_or(0),
                             .Mark = MarkOn(*tile),
                             .IsEquipped = std::ranges::count(equipped, tile->Name) > 0});
        }
    }
    return tiles;
}

// On the weapons page: the weapons in hand, then the others whose badges offer an upgrade, one at a time. A weapon
// found lately shows its badge "new" instead until its details have been seen.
void UpgradeWeapons(Driver& driver, int healReserve) {
    // Holds names and not sightings, because dialogs open and close between the taps and each tap
    // has to find its node afresh. The order is the order of spending: slots, then tiles with an
    // upgrade badge, then new ones.
    std::vector<std::string> candidates;
    for (const char* slot : SlotNames) {
        if (!Sight::Find(slot).empty()) candidates.emplace_back(slot);
    }
    std::vector<std::string> found;
    for (const WeaponTile& tile : LookAtWeapons()) {
        if (!tile.IsEquipped) found.push_back(tile.Id);
    }
    for (const char* badgeName : {"UpgradeBadge", "NewBadge"}) {
        for (const Sighting& badge : Sight::Find(badgeName)) {
            const Node* tile = badge.Subject->ParentNode();
            // The badge's parent must be one of the unequipped weapons, which keeps out badges
            // elsewhere on the screen. A tile with both badges is added once.
            if (tile && std::ranges::count(found, tile->Name) > 0 && std::ranges::count(candidates, tile->Name) == 0)
                candidates.push_back(tile->Name);
        }
    }
    for (const std::string& name : candidates) {
        if (!TapIfThere(driver, name)) continue;
        const std::optional<int> price = NumberIn(LabelOf("Upgrade"));
        // Coins are read again for each weapon, so an upgrade just bought lowers what the next may
        // cost. A label without a number means no purchase.
        if (price && IsInteractable("Upgrade") && ChooseUpgrade({{name, *price}}, Coins(), healReserve)) {
            TapIfThere(driver, "Upgrade");
        }
        CloseDialog(driver);
    }
}

void EquipWeapons(Driver& driver, const Losses& losses) {
    for (const std::string& id : ChooseWeapons(LookAtWeapons(), losses)) {
        // ChooseWeapons names only weapons not yet in hand. The details are closed here only when
        // Equip could not be tapped, as they would otherwise cover the next tile.
        if (TapIfThere(driver, id) && !TapIfThere(driver, "Equip")) CloseDialog(driver);
    }
}

// The briefing's weapon tiles open the weapons page with the marks for the stage's monsters.
void ArmForStage(Driver& driver, int healReserve, const Losses& losses) {
    if (!TapIfThere(driver, "UILevelPreviewWeapon")) return;
    UpgradeWeapons(driver, healReserve);
    EquipWeapons(driver, losses);
    // One Close may only remove a dialog in front of the page, so it is repeated until the panel
    // is gone and the briefing's Play can be tapped.
    for (int backs = 0; backs < 3 && driver.IsVisible("WeaponsPanel"); ++backs) TapIfThere(driver, "Close");
}

// A new world wants a hero: the player sends the one that cleared the world before.
void SendHeroOn(Driver& driver, const std::string& worldTitle) {
    std::vector<HeroData*> heroes = CurrentPlayer().HeroManager().GetOwnedHeroes();
    // Sorted by level from the highest down, so the front is the hero who is sent.
    std::ranges::sort(heroes, std::greater(), [](const HeroData* hero) { return hero->Level(); });
    if (heroes.empty() || !TapIfThere(driver, "Heroes") ||
        !TapIfThere(driver, Target::Text(heroes.front()->Config.Name)))
        return;
    if (TapIfThere(driver, Target::Text("SEND TO..."))) TapIfThere(driver, Target::Text(worldTitle));
    GoHome(driver);
}

void UnlockWorlds(Driver& driver) {
    if (!TapIfThere(driver, "Unlock")) return;
    driver.Wait(3);
    GoHome(driver);
}

// ---- The fights

struct Fight {
    int World = 0;
    int Stage = 0;
    bool IsBoss = false;
    bool IsWon = false;
    bool HasFallen = false;
    bool IsLastBoss = false;
    int Turns = 0;
    int HitPointsLost = 0;
};

DriveError NoPlay(const Driver& driver) {
    return DriveError("The home screen has no Play. On the screen:\n" + driver.DescribeScreen());
}

// From the home screen through the briefing into the fight, and to its end; the results are left on the screen.
Fight FightStage(Driver& driver, PlayStyle style, int healReserve, const Losses& losses = {}) {
    if (!TapIfThere(driver, "Play")) throw NoPlay(driver);
    // Without the briefing after Play, the world is taken to lack a hero: one is sent and Play is
    // tapped once more.
    if (!driver.WaitUntil([&] { return driver.IsVisible("WeaponsHeading"); }, 3)) {
        const std::string world = CurrentPlayer().WorldManager().LastSelectedWorldId();
        const WorldConfig* config = App::Instance().Configs().Worlds.Get(world);
        GoHome(driver);
        SendHeroOn(driver, config ? config->TitleWithIndex() : world);
        if (!TapIfThere(driver, "Play")) throw NoPlay(driver);
        driver.Until("WeaponsHeading", 3);
    }
    driver.Wait(Glance);
    ArmForStage(driver, healReserve, losses);
    HeroData* hero = WorldHero();
    // Taken after the arming and right before the fight, so that HitPointsLost covers the fight
    // alone.
    const int hpBefore = hero ? hero->Profile.HP : 0;
    driver.Tap("Play");

    // The frame count makes fights that start at different frames draw differently, while the
    // campaign's seed still takes part.
    Autoplayer autoplayer({.Style = style, .Seed = driver.Seed() + static_cast<uint64_t>(Clock::FrameCount())});
    autoplayer.Fight(driver);
    // A person looks at the offer of a revive before declining it, and the first fall's story comes a moment later.
    driver.Wait(2 * Glance);
    const Ref<GameController> game = Scenes::FindComponent<GameController>();
    if (!game) throw DriveError("The fight ended without its game");
    const LevelData& level = *game->Level();
    const WorldConfig* world = App::Instance().Configs().Worlds.Get(level.WorldId);
    hero = WorldHero();
    // An open offer to revive counts as a fall even if the level says it was won. Turns falls back
    // to all rounds played when WonInRound is 0. A hero who goes from 280 HP to 190 lost 90; one
    // who ends with more than before lost 0.
    return {.World = level.WorldIndex + 1,
            .Stage = level.LevelIndex + 1,
            .IsBoss = level.ContainsBoss(),
            .IsWon = level.Win && !game->GameOverManager().IsOfferActive(),
            .HasFallen = game->GameOverManager().IsOfferActive(),
            .IsLastBoss = world && world->IsLastWorld && level.ContainsBoss(),
            .Turns = autoplayer.WonInRound() > 0 ? autoplayer.WonInRound() : game->State().TotalRoundCount,
            .HitPointsLost = hero ? std::max(hpBefore - hero->Profile.HP, 0) : 0};
}

std::vector<int> WeaponLevels() {
    std::vector<int> levels;
    for (const std::string& id : CurrentPlayer().HeroManager().EquippedWeaponIds()) {
        const WeaponData* weapon = id.empty() ? nullptr : CurrentPlayer().WeaponManager().GetWeapon(id);
        // An empty slot gives 0 instead of being left out, so that positions still tell the range:
        // 3/0/2 has no medium weapon.
        levels.push_back(weapon ? weapon->Level() : 0);
    }
    return levels;
}

// The same stage at random from the state before, which is put back afterwards: the game is stopped for the copy.
bool TryAtRandom(Driver& driver, int healReserve) {
    // Beside the data folder and not inside it, since a recursive copy must not take in its own
    // target.
    const std::filesystem::path saved = driver.DataFolder().string() + ".before";
    // A copy left by an earlier run would make the copying fail on files that exist already.
    std::filesystem::remove_all(saved);
    driver.Restart(
        [&] { std::filesystem::copy(driver.DataFolder(), saved, std::filesystem::copy_options::recursive); });
    GoHome(driver);
    // Without losses, as the trial stands for a first attempt. Its fight is not added to the
    // result's count either.
    const bool won = FightStage(driver, PlayStyle::AtRandom, healReserve).IsWon;
    driver.Restart([&] {
        // The folder has to go first, because a rename does not replace a directory that still has
        // files. This wipes all that the trial earned or spent.
        std::filesystem::remove_all(driver.DataFolder());
        std::filesystem::rename(saved, driver.DataFolder());
    });
    GoHome(driver);
    return won;
}

// Adds a row when the stage has none. The reference points into a vector, so a later call that
// adds a row can leave it dangling; use it up before calling again.
StageRow& RowOf(CampaignResult& result, int world, int stage) {
    const auto found = std::ranges::find_if(
        result.Stages, [&](const StageRow& row) { return row.World == world && row.Stage == stage; });
    if (found != result.Stages.end()) return *found;
    return result.Stages.emplace_back(StageRow{.World = world, .Stage = stage});
}

struct NextStage {
    int World = 0;
    int Stage = 0;
    bool IsBoss = false;
};

// Gives 0-0 when there is no current level; real stages count from 1.
NextStage StageToPlay() {
    const std::shared_ptr<LevelData> level = CurrentPlayer().LevelManager().GetCurrentLevel();
    if (!level) return {};
    return {level->WorldIndex + 1, level->LevelIndex + 1, level->ContainsBoss()};
}

}  // namespace

CampaignResult PlayCampaign(Driver& driver, const CampaignOptions& options) {
    CampaignResult result{.Seed = driver.Seed()};
    int fightsInSitting = 0;
    result.Sittings = 1;
    // A player who keeps losing a stage tries other weapons there.
    Losses losses;
    NextStage lossesOn;
    fmt::print("{}\n", CampaignHeader());
    // The story of a new player leads straight into the first stage, which the way home plays to its end.
    GoHome(driver);
    // If the next stage is 1-2, then 1-1 was played on the way home and is booked as won at the
    // first attempt, without figures for turns or HP.
    if (const NextStage after = StageToPlay(); after.Stage > 1) {
        StageRow& opening = RowOf(result, after.World, after.Stage - 1);
        opening = {.World = after.World, .Stage = after.Stage - 1, .Attempts = 1, .IsWon = true};
        ++result.Fights;
        fmt::print("{}\n", FormatRow(opening));
    }
    for (;;) {
        // Checked before the errands, and counting replays and the opening stage, so a campaign
        // that no longer gets on still ends.
        if (result.Fights >= options.MostFights) {
            result.IsStuck = true;
            break;
        }
        CollectIdleRewards(driver);
        OpenMapChests(driver);
        ClaimQuests(driver);
        OpenFreeChest(driver);
        UnlockWorlds(driver);

        const NextStage next = StageToPlay();
        // With Worlds at 1, the campaign stops when 2-1 comes up, neither stuck nor at the end.
        if (options.Worlds > 0 && next.World > options.Worlds) break;
        const HeroView hero = CareForHero(driver, next.IsBoss);
        // After the break the loop starts over without a fight, so that the rewards gathered
        // meanwhile are collected and the hero is looked at again before anything is decided.
        if (ShouldEndSitting(fightsInSitting, options.FightsPerSitting, hero)) {
            driver.SkipTime(options.SittingGap);
            driver.Wait(2);
            GoHome(driver);
            fightsInSitting = 0;
            ++result.Sittings;
            continue;
        }

        StageRow& row = RowOf(result, next.World, next.Stage);
        // Must come before the real fight, while the state is still that of a first attempt.
        // Attempts is 0 only until that fight is booked.
        if (options.CompareAtRandom && row.Attempts == 0 && options.Style != PlayStyle::AtRandom) {
            row.WonAtRandom = TryAtRandom(driver, hero.HealPrice);
            row.TriedAtRandom = true;
        }
        // Losses count for one stage. If a fall on 1-4 brings the hero back to 1-3, those of 1-4
        // are forgotten.
        if (next.World != lossesOn.World || next.Stage != lossesOn.Stage) {
            lossesOn = next;
            losses.clear();
        }
        const Fight fight = FightStage(driver, options.Style, hero.HealPrice, losses);
        if (!fight.IsWon) {
            for (const std::string& id : CurrentPlayer().HeroManager().EquippedWeaponIds()) ++losses[id];
        }
        // Looked up by the stage that was really fought, as the fight reports it. The earlier row
        // is not used past this point, since this call may move the rows.
        StageRow& played = RowOf(result, fight.World, fight.Stage);
        if (played.IsWon) {
            ++played.Replays;
        } else {
            ++played.Attempts;
            played.Falls += fight.HasFallen;
        }
        ++result.Fights;
        ++fightsInSitting;
        played.IsBoss = fight.IsBoss;
        // Figures are taken from the first win only; replays leave them and the printed row as
        // they are. They are read before going home, where later upgrades could change the levels.
        if (fight.IsWon && !played.IsWon) {
            played.IsWon = true;
            played.Turns = fight.Turns;
            played.HitPointsLost = fight.HitPointsLost;
            played.HeroLevel = WorldHero() ? WorldHero()->Level() : 0;
            played.WeaponLevels = WeaponLevels();
            fmt::print("{}\n", FormatRow(played));
            // Output to a file or pipe is buffered, so without this the rows of a long campaign
            // would show up late.
            std::fflush(stdout);
        }
        GoHome(driver);
        if (fight.IsWon && fight.IsLastBoss) {
            result.ReachedTheEnd = true;
            break;
        }
    }
    // Won stages were printed as they were won; this adds the ones still open.
    for (const StageRow& row : result.Stages) {
        if (!row.IsWon) fmt::print("{}\n", FormatRow(row));
    }
    return result;
}

int CampaignResult::StagesWon() const {
    return static_cast<int>(std::ranges::count_if(Stages, &StageRow::IsWon));
}

std::string CampaignHeader() {
    return "stage   attempts falls  turns  hp lost  hero  weapons  at random";
}

std::string FormatRow(const StageRow& row) {
    const std::string random = !row.TriedAtRandom ? "-" : row.WonAtRandom ? "won" : "lost";
    const std::string stage = row.Name() + (row.IsBoss ? " B" : "");
    // An unwon row has no turns, HP, hero or weapons to show, so one wide field spans those
    // columns.
    if (!row.IsWon) return fmt::format("{:<7} {:>8} {:>5}  not won {:>23}", stage, row.Attempts, row.Falls, random);
    return fmt::format("{:<7} {:>8} {:>5} {:>6} {:>8} {:>5}  {:<8} {}", stage, row.Attempts, row.Falls, row.Turns,
                       row.HitPointsLost, row.HeroLevel, fmt::format("{}", fmt::join(row.WeaponLevels, "/")), random);
}

FirstAttempts FirstAttemptsIn(const CampaignResult& result, int world) {
    FirstAttempts counts;
    for (const StageRow& row : result.Stages) {
        if (row.World != world) continue;
        ++counts.Stages;
        // Bools add as 0 or 1. Rows not yet won count as stages too, so Won/Stages also reflects
        // the stage where the campaign stopped.
        counts.Won += row.IsFirstAttemptWin();
        counts.TriedAtRandom += row.TriedAtRandom;
        counts.WonAtRandom += row.WonAtRandom;
    }
    return counts;
}

std::string FormatSummary(const CampaignResult& result) {
    std::string lines;
    for (int world = 1;; ++world) {
        const FirstAttempts counts = FirstAttemptsIn(result, world);
        // Worlds count up from 1, and the first without rows ends the list; a result with no
        // stages gives no lines.
        if (counts.Stages == 0) break;
        lines += fmt::format("world {}: first attempts won {}/{}, at random {}/{}\n", world, counts.Won, counts.Stages,
                             counts.WonAtRandom, counts.TriedAtRandom);
    }
    return lines;
}

}  // namespace pelrook
