/*
 * Drives quests by raising game events by hand and reading their progress, wording and rewards. A
 * quest is built by the factory from a table row, listens to the fight's events once registered,
 * and reports its completion to a shared QuestEvents. The first fixture tests single quests, the
 * quests of a stage and the daily quests of the real tables. The second swaps in a small quest
 * sheet of its own to follow daily quests and achievements through midnight, restarts, refreshes
 * and claims.
 */
#include <set>

#include "engine/core/Strings.h"
#include "player/account/PlayerStatsManager.h"
#include "player/events/GameEvents.h"
#include "player/quests/LevelQuestManager.h"
#include "player/quests/NonLevelQuestManager.h"
#include "player/quests/QuestFactory.h"
#include "player/rewards/Rewards.h"
#include "support/Journal.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class QuestsTest : public PlayerTest {
protected:
    GameEvents Fight;
    QuestEvents Hub;

    // Copies just the parameters out of the state, so tests can name the ones they need. The
    // objective is 10 whatever the state says.
    static QuestConfig Row(QuestType type, const QuestProfile& state) {
        QuestConfig row;
        row.Id = "quest";
        row.QuestType = type;
        row.ObjectivesMin = {10};
        row.ParamStr1 = state.ParamStr1;
        row.ParamStr2 = state.ParamStr2;
        row.ParamInt1 = state.ParamInt1;
        return row;
    }

    // A quest for 10 with these parameters, listening to the fight.
    std::shared_ptr<Quest> Start(QuestType type, const QuestProfile& state = {}) {
        const QuestConfig row = Row(type, state);
        // The wallet's events are handed over at creation, so loot quests hear of payments without
        // the registration below, which covers fight events.
        auto quest = GetPlayer().GetQuestFactory().Create(Hub, QuestProfile::Create(row), row, &Wallet().Events);
        quest->Register(Fight);
        return quest;
    }

    void Slay(const CharacterReport& monster, const std::string& weaponId = "", const std::string& worldId = "w00") {
        Fight.MonsterKilledEvent.Raise(monster, weaponId, *Level(worldId, 0));
    }

    // Turns colour tags into brackets, which keeps the expected texts readable and still shows
    // which words are highlighted.
    static std::string Marked(const std::string& text) {
        return ReplaceAll(ReplaceAll(text, "<color=#FD4164>", "["), "</color>", "]");
    }
};

TEST_F(QuestsTest, AQuestCompletesOnceAndMayBeDroppedByItsListener) {
    auto quest = Start(QuestType::CollectInGameHP);
    Journal journal;
    quest->UpdatedEvent.Subscribe(&GetPlayer(), [&](Quest& updated) { journal.Note(updated.GetProgressionText()); });
    // Drops the test's pointer while the quest is still raising its events, so the quest must
    // outlive its own listener.
    quest->CompletedEvent.Subscribe(&GetPlayer(), [&] { quest.reset(); });
    Hub.QuestCompletedEvent.Subscribe(&GetPlayer(), [&](Quest& done) { journal.Note(done.Id()); });
    // Life from a weapon does not count. The first lootLife gives 8/10, the second would give 16
    // and is capped at 10/10, and the third finds a completed quest and is not noted.
    Fight.LootPickupEvent.Raise("lootLifeWeapon", std::make_shared<RewardLifeWeapon>(8, 1));
    for (int i = 0; i < 3; ++i) Fight.LootPickupEvent.Raise("lootLife", std::make_shared<RewardLife>(8, 1));
    EXPECT_EQ(journal.Take(), "8/10 10/10 quest");
}

TEST_F(QuestsTest, KillQuestsCountByMonsterWeaponAndWorld) {
    const Quests quests = {Start(QuestType::MonsterKill), Start(QuestType::MonsterKill, {.ParamStr1 = "wolf"}),
                           Start(QuestType::MonsterKill, {.ParamStr2 = "weaponBow"}), Start(QuestType::BeatBoss),
                           Start(QuestType::BeatBoss, {.ParamStr1 = "w01"})};
    // Start has registered this quest already. A second registration must not count kills twice:
    // the expected progress is 4, not 8.
    quests[0]->Register(Fight);
    // The chest is no monster: it is missing from the 4 kills of any monster and from the single
    // kill with the bow.
    Slay({.Id = "chestBig"}, "weaponBow");
    Slay({.Id = "mushroom"}, "weaponBow");
    Slay({.Id = "wolf"});
    Slay({.Id = "wolf"}, "weaponSword");
    Slay({.Id = "kingPhantom"}, "", "w01");
    for (const auto& quest : quests) quest->UnRegister(Fight);
    // Raised after all have stopped listening. It would otherwise have added one to each of the
    // first three quests.
    Slay({.Id = "wolf"}, "weaponBow");
    std::vector<float> progress;
    for (const auto& quest : quests) progress.push_back(quest->Progress());
    EXPECT_THAT(progress, ElementsAre(4, 2, 1, 3, 1));
}

TEST_F(QuestsTest, StunsAndBlocksCountOnlyWithTheRightTool) {
    const auto stun = Start(QuestType::StunMonsters, {.ParamStr2 = "weaponHammer"});
    const auto unarmed = Start(QuestType::StunMonsters);
    CharacterReport frog{.Id = "frog", .IsMonster = true, .Attack = AttackType::Ranged};
    // Nothing up to the sum below may count: a stun without a weapon, a stun that ends, another
    // status, and the kill of a monster not waiting to attack.
    Fight.CharacterStatusChangedEvent.Raise(frog, CharacterStatusType::Stun, true);
    frog.HeroWeaponId = "weaponHammer";
    Fight.CharacterStatusChangedEvent.Raise(frog, CharacterStatusType::Stun, false);
    Fight.CharacterStatusChangedEvent.Raise(frog, CharacterStatusType::Frozen, true);
    Slay(frog, "weaponHammer");
    EXPECT_EQ(stun->Progress() + unarmed->Progress(), 0);
    Fight.CharacterStatusChangedEvent.Raise(frog, CharacterStatusType::Stun, true);
    frog.IsWaitingToAttack = true;
    // Killing a ranged monster while it waits to attack counts like a stun, which makes 2 with the
    // real one before it.
    Slay(frog, "weaponHammer");
    EXPECT_EQ(stun->Progress(), 2);

    const auto block = Start(QuestType::ChestnutsBlock, {.ParamStr1 = "acorn"});
    // A block needs both the named monster and the chestnuts. The first event lacks the chestnuts,
    // the second has the wrong monster, and only the third counts.
    Fight.MonsterAttackTrapBlockedEvent.Raise("acorn", {});
    Fight.MonsterAttackTrapBlockedEvent.Raise("sheep", {.IsChestnuts = true});
    Fight.MonsterAttackTrapBlockedEvent.Raise("acorn", {.IsChestnuts = true});
    EXPECT_EQ(block->Progress(), 1);
}

TEST_F(QuestsTest, StageQuestsCountWhatIsNew) {
    const auto withSword = Start(QuestType::LevelWin, {.ParamStr1 = "weaponSword"});
    const auto withBow = Start(QuestType::LevelWin, {.ParamStr1 = "weaponBow"});
    const auto world = Start(QuestType::CompleteWorld, {.ParamInt1 = 1});
    // Winning stage 0 again is nothing new, so three wins count as 2.
    for (const int stage : {0, 0, 1}) Fight.GameEndedEvent.Raise(true, {}, *Level("w00", stage));
    // The same lost ending is raised before and after the next world is unlocked, and the two may
    // not both count: the total must be 1.
    Fight.GameEndedEvent.Raise(false, {}, *Level("w00", 9));
    Worlds().DebugUnlockNextWorld();
    Fight.GameEndedEvent.Raise(false, {}, *Level("w00", 9));
    EXPECT_EQ(withSword->Progress(), 2);
    EXPECT_EQ(withBow->Progress(), 0);
    EXPECT_EQ(world->Progress(), 1);

    const auto combo = Start(QuestType::Combo, {.ParamInt1 = 3});
    const auto main = Start(QuestType::CompleteMainQuest);
    const auto kings = Start(QuestType::CompleteKingQuest);
    // The parameter 3 is a minimum, so 3 and 9 count and 2 does not. The quest's wording shows the
    // same 3 as x4.
    for (const int hitsLessOne : {2, 3, 9}) Fight.ComboFinishedEvent.Raise(hitsLessOne);
    // Main and secondary quests count just when the event says that they pay.
    for (const bool pays : {true, false}) Fight.MainQuestCompletedEvent.Raise(pays);
    for (const bool pays : {true, true, false}) Fight.SecondaryQuestCompletedEvent.Raise(pays);
    EXPECT_THAT((std::vector{combo->Progress(), main->Progress(), kings->Progress()}), ElementsAre(2, 1, 2));
}

TEST_F(QuestsTest, LootAndOwnershipQuestsListenOutsideFightsUntilDiscarded) {
    const auto total = Start(QuestType::CollectInGameLoot, {.ParamStr1 = "lootCoin"});
    const auto atOnce = Start(QuestType::CollectInGameLoot, {.ParamStr1 = "lootCoin", .ParamStr2 = "True"});
    // Neither the reason quest nor another loot counts, which leaves the drop of 9. That is a step
    // for the total but too little for the quest that wants its 10 in one go.
    Wallet().Add("lootCoin", 50, TransactionReason::quest);
    Wallet().Add("lootRuby", 50, TransactionReason::inGameDrop);
    Wallet().Add("lootCoin", 9, TransactionReason::inGameDrop);
    EXPECT_EQ(atOnce->Progress(), 0);
    total->Discard();
    // After Discard the first quest stays at 9, while this single drop of 10 completes the other.
    Wallet().Add("lootCoin", 10, TransactionReason::inGameDrop);
    EXPECT_EQ(total->Progress(), 9);
    EXPECT_TRUE(atOnce->Completed());

    const auto owning = Start(QuestType::OwnWeapon, {.ParamInt1 = 2});
    // The quest counts weapons that reach level 2, not level-ups, so raising the same sword twice
    // gives 1.
    Weapons().AddXP("weaponSword", 50);
    Weapons().LevelUp("weaponSword");
    Weapons().LevelUp("weaponSword");
    EXPECT_EQ(owning->Progress(), 1);
    // What the player owns already counts from the start, without any event.
    EXPECT_EQ(Start(QuestType::OwnHero, {.ParamInt1 = 1})->Progress(), 1);
}

TEST_F(QuestsTest, WordingFollowsTheRowsThatExist) {
    const auto hunt = Start(QuestType::MonsterKill, {.ParamStr1 = "skeleton", .ParamStr2 = "weaponSpear"});
    // The count calls for the plural in the description, while the hint names a single monster.
    EXPECT_EQ(Marked(hunt->GetDescription()), "Defeat [10] [Skeletons] with the [Spear]");
    EXPECT_EQ(Marked(hunt->GetHint2()), "[Skeleton]: Monster found in World 2.");
    EXPECT_EQ(Marked(hunt->GetHint3()), "[Spear]: Weapon found in chests after reaching World 3.");
    const auto unknown = Start(QuestType::StunMonsters, {.ParamStr1 = "gone", .ParamStr2 = "lost"});
    // Ids without a table row fall back to the general wording. Joining the three texts also
    // proves that both hints are empty, and no warning may be logged.
    EXPECT_EQ(Marked(unknown->GetDescription() + unknown->GetHint2() + unknown->GetHint3()), "Stun [10] monsters");
    EXPECT_EQ(Marked(Start(QuestType::Combo, {.ParamInt1 = 3})->GetDescription()), "Do a [Nice!] (x4) hits [10] times");
    EXPECT_THAT(TakeWarnings(), IsEmpty());
    EXPECT_EQ(Start(QuestType::UpgradeWeapon)->GetDescription(), "");
    EXPECT_THAT(TakeWarnings(), ElementsAre("Unknown mission type: UpgradeWeapon"));
}

TEST_F(QuestsTest, GeneratedKillQuestsCanAlwaysBeDone) {
    const auto generate = [&](const std::vector<std::string>& killed) {
        IdMap<int> kills;
        for (const std::string& id : killed) kills[id] = 1;
        GetPlayer().StatsManager().MergeGameStats(kills, 0, nullptr, GameEndingReason::Win);
        std::set<std::string> seen;
        // The draw is random, so 200 rounds make it very unlikely that a possible outcome is
        // missed. The set drops repeats and sorts, which allows an exact list below.
        for (int i = 0; i < 200; ++i) {
            const auto state =
                GetPlayer().GetQuestFactory().GenerateProfile(Row(QuestType::MonsterKill, {.ParamInt1 = 3}));
            seen.insert(fmt::format("{:.0f}/{}/{}", state->Objective, state->ParamStr1, state->ParamStr2));
        }
        return seen;
    };
    // None of these three kills may become a target, so the general quest for any monster is the
    // one outcome left.
    EXPECT_THAT(generate({"chest", "wolf", "iceFire"}), ElementsAre("20//weaponSword"));
    // The objective varies with the target: from a base of 10 it is 10 for frogs, 20 for any
    // monster and 30 for mushrooms.
    EXPECT_THAT(generate({"mushroom", "frog"}), ElementsAre("10/frog/", "10/frog/weaponSword", "20//weaponSword",
                                                            "30/mushroom/", "30/mushroom/weaponSword"));
}

TEST_F(QuestsTest, AStagesTargetsBecomeKillQuestsThatStartFromNothingAtEveryBuild) {
    // A copy, so the changed targets do not reach the tables.
    LevelConfig stage = *Tables().Levels.GetConfigByIndex("w00", 0);
    stage.MainQuests = {{"skeleton", 10}, {"wolf", 5}};
    stage.SecondaryQuest = {{"frog", 3}, {"mushroom", 4}};
    LevelQuestManager& manager = GetPlayer().GetLevelQuestManager();
    const auto describe = [](const Quests& quests) {
        std::vector<std::string> texts;
        for (const auto& quest : quests) texts.push_back(quest->Id() + " " + quest->GetProgressionText());
        return texts;
    };
    const Quests main = manager.GetMainQuests(stage);
    // A quest's id is the world's id followed by the monster's.
    EXPECT_THAT(describe(main), ElementsAre("w00skeleton 0/10", "w00wolf 0/5"));
    // One secondary quest is made, from the first target of the list; the mushrooms are passed
    // over.
    EXPECT_THAT(describe({manager.GetSecondaryQuest(stage)}), ElementsAre("w00frog 0/3"));

    int completions = 0;
    manager.Events.QuestCompletedEvent.Subscribe(&GetPlayer(), [&](Quest&) { ++completions; });
    main[0]->Register(Fight);
    // One kill more than needed: progress stops at 10 and completion is announced once.
    for (int i = 0; i < 11; ++i) Slay({.Id = "skeleton"}, "weaponBow");
    EXPECT_EQ(main[0]->GetProgressionText(), "10/10");
    EXPECT_EQ(completions, 1);
    // Each call builds new quests, so the progress above belongs to main[0] and is not carried
    // over.
    EXPECT_EQ(manager.GetMainQuests(stage)[0]->Progress(), 0);

    stage.MainQuests.clear();
    stage.SecondaryQuest.clear();
    EXPECT_THAT(manager.GetMainQuests(stage), IsEmpty());
    EXPECT_EQ(manager.GetSecondaryQuest(stage), nullptr);
}

TEST_F(QuestsTest, ANewPlayerHoldsFiveDailiesOfFiveGroupsAndCanSwapOneForAnotherGroup) {
    NonLevelQuestManager& saves = GetPlayer().GetNonLevelQuestManager();
    const auto groups = [&] {
        std::set<std::string> held;
        for (const auto& quest : saves.GetDailyQuests()) held.insert(quest->Group());
        return held;
    };
    const std::set<std::string> before = groups();
    ASSERT_EQ(before.size(), 5);
    // Kept as a copy, because the refresh puts another quest in this place.
    const std::string replaced = saves.GetDailyQuests()[0]->Group();
    saves.RefreshQuest(*saves.GetDailyQuests()[0]);
    EXPECT_EQ(groups().size(), 5);
    EXPECT_FALSE(groups().contains(replaced));
    EXPECT_EQ(saves.GetAchievementQuests().size(), Tables().Quests.GetConfigByScope(QuestScope::Achievement).size());
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

// Six groups of daily quests, and three achievements.
class SavedQuestsTest : public QuestsTest {
protected:
    // Sets the sheet before a test first uses the player. A later change takes a Restart to be
    // seen.
    SavedQuestsTest() { UseGroups(6); }

    void UseGroups(int count, const std::string& objectives = "2") {
        std::vector<std::string> lines = {
            "Id|Enabled|QuestType|QuestScope|Group|ObjectivesMin|ParamInt1|RewardLootId|RewardLootAmount|"
            "PlatformPlayGamesId",
            "combos|TRUE|Combo|Achievement||2|4|||combos", "nameless|TRUE|OwnHero|Achievement||1|1|||",
            "stuns|TRUE|StunMonsters|Achievement||2|0|||stuns"};
        // Integer division puts two quests in each group: d0 and d1 in g0, up to d10 and d11 in
        // g5. With six groups and five daily places, one group is always free for a swap.
        for (int i = 0; i < 2 * count; ++i) {
            lines.push_back(fmt::format("d{}|TRUE|CompleteMainQuest|Daily|g{}|{}|0|lootCoin|7|", i, i / 2, objectives));
        }
        OwnSheets[ConfigType::Quest] = FullSheet(ConfigType::Quest, lines);
    }

    NonLevelQuestManager& Saves() { return GetPlayer().GetNonLevelQuestManager(); }
    Quests Dailies() { return Saves().GetDailyQuests(); }

    size_t GroupCount() {
        std::set<std::string> groups;
        for (const auto& quest : Dailies()) groups.insert(quest->Group());
        return groups.size();
    }
};

TEST_F(SavedQuestsTest, MidnightReplacesUntouchedAndClaimedQuestsInPlace) {
    const Quests before = Dailies();
    Saves().RegisterGameEvents(Fight);
    // Sets up the states that midnight tells apart: 1 is started with 1 of 2, 2 is complete but
    // unclaimed, 3 is complete and claimed, and 0 and 4 are untouched.
    before[1]->AddProgress(1);
    before[2]->ForceComplete();
    before[3]->ForceComplete();
    EXPECT_FALSE(Saves().ClaimQuest(*before[1]));
    EXPECT_TRUE(Saves().ClaimQuest(*before[3]));
    EXPECT_FALSE(Saves().ClaimQuest(*before[3]));
    // Claiming does not change the day's list at once; the claimed quest keeps its place until
    // midnight.
    EXPECT_EQ(Dailies(), before);
    EXPECT_EQ(Saves().GetRemainingTimeBeforeNextQuests(), "10h");

    // Ten hours are left, so eleven cross midnight. Places 0, 3 and 4 get new quests, while
    // started work and an unclaimed reward stay where they are.
    Pass(TimeSpan::FromHours(11));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Dailies()[i] == before[i], i == 1 || i == 2) << i;
    EXPECT_EQ(GroupCount(), 5);
    // Adds the missing step to before[1], which can then be claimed. The replaced before[0] must
    // have stopped listening and stays at 0.
    Fight.MainQuestCompletedEvent.Raise(true);
    EXPECT_EQ(before[0]->Progress(), 0);

    EXPECT_TRUE(Saves().ClaimQuest(*before[1]));
    EXPECT_TRUE(Saves().ClaimQuest(*before[2]));
    // This quest was completed after midnight and keeps its place when claimed. The next one was
    // completed the day before, so its place is refilled by the claim.
    EXPECT_EQ(Dailies()[1], before[1]);
    EXPECT_NE(Dailies()[2], before[2]);
    EXPECT_FALSE(Saves().ClaimQuest(*before[2]));
    EXPECT_FALSE(Saves().HasClaimableQuests());
    // Three successful claims of 7 coins; the refused ones pay nothing.
    EXPECT_EQ(Balance("lootCoin"), 21);
}

TEST_F(SavedQuestsTest, DaysAwayAreCaughtUpAndProgressIsKept) {
    Dailies()[4]->AddProgress(1);
    // The restart rebuilds the quests, so they are compared by id and not by pointer.
    const std::string startedId = Dailies()[4]->Id();
    Restart(TimeSpan::FromDays(3));
    Step(5);
    EXPECT_EQ(Saved().DailyQuestProfiles.LastReset, DateTime::From(2026, 1, 8));
    EXPECT_EQ(Dailies()[4]->Id(), startedId);
    EXPECT_EQ(Dailies()[4]->Progress(), 1);
    // Unlike the daily change, this also replaces a quest that has been started.
    Saves().ForceReplaceAllDaily();
    EXPECT_EQ(Dailies()[4]->Progress(), 0);
    EXPECT_EQ(GroupCount(), 5);
}

TEST_F(SavedQuestsTest, ARefreshChangesTheGroupAndItsCooldownSurvivesARestart) {
    const std::string group = Dailies()[0]->Group();
    Saves().RefreshQuest(*Dailies()[0]);
    EXPECT_NE(Dailies()[0]->Group(), group);
    EXPECT_EQ(GroupCount(), 5);
    Restart(TimeSpan::FromMinutes(239));
    // The refresh can be used again after four hours. 239 of the 240 minutes have passed, and the
    // little time the game itself has run takes the last minute down to 59s.
    EXPECT_EQ(Saves().GetRemainingTimeBeforeNextRefresh(), "59s");
    Pass(TimeSpan::FromMinutes(1));
    EXPECT_FALSE(Saves().IsUserRefreshTimerActive());

    UseGroups(2);
    Restart();
    const Quests before = Dailies();
    ASSERT_EQ(before.size(), 2);
    Saves().RefreshQuest(*before[0]);
    // With two groups, both held, there is no other group to change to. The quests stay, yet the
    // waiting time starts all the same.
    EXPECT_EQ(Dailies(), before);
    EXPECT_TRUE(Saves().IsUserRefreshTimerActive());
}

TEST_F(SavedQuestsTest, EachStepOfAQuestPays) {
    // Two objectives make two steps of one quest, each with its own reward.
    UseGroups(1, "2,5");
    const auto quest = Dailies()[0];
    // The first claim starts the next step from nothing, at 0/5. The second is the last, so the
    // quest stays full and ends up marked as claimed.
    for (const char* progress : {"0/5", "5/5"}) {
        quest->ForceComplete();
        EXPECT_TRUE(Saves().ClaimQuest(*quest));
        EXPECT_EQ(quest->GetProgressionText(), progress);
    }
    EXPECT_TRUE(Saves().GetDailyProfile(quest->Id())->Claimed);
    EXPECT_EQ(Balance("lootCoin"), 14);
}

TEST_F(SavedQuestsTest, AchievementsAreEarnedByPlayingAndReportedWhenSignedIn) {
    // Stands in for the platform's service and notes each report, so that both the ids and their
    // order can be checked.
    struct : IGamesService {
        bool IsIn = true;
        Journal Reports;

        bool IsLoggedIn() const override { return IsIn; }
        void ReportProgress(const std::string& id, double percent, Callback<bool>) override {
            Reports.Note(fmt::format("{}={:.0f}", id, percent));
        }
    } service;
    Services.GamesService = &service;
    // The combo of 4 is in the statistics before the quest sees any event. It counts once however
    // often the game restarts, and 1 of 2 is not yet reported.
    GetPlayer().StatsManager().MergeGameStats({}, 4, nullptr, GameEndingReason::Win);
    for (int i = 0; i < 3; ++i) Restart();
    EXPECT_EQ(Saves().GetAchievementProfile("combos")->Profile->Progress, 1);
    EXPECT_EQ(Saves().GetAchievementProfile("stuns"), nullptr);
    EXPECT_EQ(service.Reports.Take(), "");

    service.IsIn = false;
    Saves().RegisterGameEvents(Fight);
    // Completes the quest while signed out. The report is not lost but made when the login event
    // comes.
    Fight.ComboFinishedEvent.Raise(4);
    EXPECT_EQ(service.Reports.Take(), "");
    service.IsIn = true;
    service.LoginEvent.Raise();
    EXPECT_EQ(service.Reports.Take(), "combos=100");

    Weapons().AddXP("weaponHammer", 1);
    Restart();
    // Last in the list is stuns, once the hammer has been gained. The finished combos quest is
    // reported again after the restart, while the row nameless, which has no platform id, never
    // appears.
    Saves().GetAchievementQuests().back()->ForceComplete();
    EXPECT_EQ(service.Reports.Take(), "combos=100 stuns=100");
}

}  // namespace
}  // namespace pelrook
