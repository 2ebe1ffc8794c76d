/*
 * Tests how the player's profile is created, saved, read back, repaired and chosen among several
 * copies. The usual path is to stop the game, put a JSON text where the stored profile lives or
 * offer another copy, and let the next use of the player load it, so copies must be offered before
 * that. The result is then read through the managers, while Loss(), RestoredFrom() and the
 * warnings tell what had to be given up. Equal ToJson() texts before and after Restart() show that
 * a round through the disk changes nothing.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/account/PlayerStatsManager.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/quests/NonLevelQuestManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/timed/PlayerChestManager.h"
#include "player/timed/PlayerIdleRewardsManager.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// Keeps what was last sent to the cloud. It takes part only where a test puts it into
// Services.Cloud.
struct FakeCloud : ICloudFront {
    std::string Json;
    float Playtime = 0;

    void SaveGame(const std::string& json, float totalPlaytime) override {
        Json = json;
        Playtime = totalPlaytime;
    }
    std::string GetBackendId() const override { return ""; }
};

class PlayerManagerTest : public PlayerTest {
protected:
    FakeCloud Cloud;
};

TEST_F(PlayerManagerTest, ANewPlayerHasTheStartingKitAndKeepsItThroughARestart) {
    const std::string json = GetPlayer().ToJson();
    EXPECT_TRUE(Manager().NewAccount());
    EXPECT_THAT(TakeWarnings(), IsEmpty());
    // Compares pieces of the saved text itself, so a renamed key or a new order of neighbouring
    // fields fails here too.
    for (const char* part : {R"("eq2":["weaponSword",null,null],"fhc":3)", R"("cv":11)", R"("lmd":11)",
                             R"({"Id":"w00","comIndex":-1,"egcs":1,"pc":{},"chid":"heroTheobald")",
                             R"("ktcs":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0])", R"("lang":"English")",
                             R"("lgat":{"lootRuby":100,"lootCoin":0,"lootCheckpoint":3,"lootKey":12})"}) {
        EXPECT_THAT(json, HasSubstr(part));
    }
    EXPECT_EQ(GetPlayer().UID().size(), 8);
    EXPECT_EQ(Saved().Worlds.Worlds.size(), 5);
    EXPECT_EQ(Heroes().GetHeroData("heroTheobald")->NextLevelProgressString(), "1/2");
    EXPECT_EQ(Weapons().GetOwnedWeaponIds(), std::vector<std::string>{"weaponSword"});
    EXPECT_FALSE(Heroes().HasNewCards() || Weapons().HasNewCards());

    Restart();
    EXPECT_FALSE(Manager().NewAccount());
    EXPECT_EQ(GetPlayer().ToJson(), json);
}

TEST_F(PlayerManagerTest, APlayedProfileReadsBackAsItWasWritten) {
    // The steps up to RunFor() move values away from those of a new player, so that a field lost
    // on the way to the disk or back would show.
    Weapons().AddXP("weaponBow", 3);
    Heroes().GetHeroData("heroTheobald")->Profile.HP = 7;
    Heroes().IncreaseMaxHP("heroTheobald", 15);
    GetPlayer().SettingsManager().SetMusicVolume(0.3f);
    GetPlayer().TutorialManager().OnTutorialCompleted(TutorialType::GameOver);
    Wallet().Add("lootCoin", 123, TransactionReason::generic);
    const auto level = Level("w00", 0);
    Worlds().OnGameReadyToStart(*level);
    Worlds().OnLevelEnded(true, *level, false, 5, 5, 0);
    RunFor(1.5);

    const std::string json = GetPlayer().ToJson();
    // The second restart reads what was stored after the first, and so catches a change that needs
    // another round to appear.
    for (int restart = 0; restart < 2; ++restart) {
        Restart();
        EXPECT_EQ(GetPlayer().ToJson(), json);
    }
}

TEST_F(PlayerManagerTest, QuittingSavesToTheDiskAndTheCloud) {
    Services.Cloud = &Cloud;
    GetPlayer().SettingsManager().SetMusicVolume(0);
    RunFor(2);
    Engine::Get().Quit();
    EXPECT_EQ(Cloud.Json, GetPlayer().ToJson());
    EXPECT_NEAR(Cloud.Playtime, 2, 0.05);
    // The player is loaded anew after Kill(), so the volume of 0 has to come from what Quit()
    // stored.
    Kill();
    EXPECT_FALSE(GetPlayer().SettingsManager().MusicEnabled());
}

TEST_F(PlayerManagerTest, PlayTimeStillCountsAfterAWeekOfPlay) {
    StartFrom(R"({"Stats":{"played":600000.0}})");
    // A float near 600000 has steps of 1/16 second, so adding a frame of 1/60 second to it would
    // be rounded away. The sum needs a wider type to reach 600010.
    RunFor(10);
    EXPECT_NEAR(GetPlayer().StatsManager().GetTimePlayedSec(), 600010, 0.1);
}

TEST_F(PlayerManagerTest, TheCloudsProfileWinsOnlyWhenItMay) {
    // The order matters: the game is stopped before its stored text is replaced, and the cloud's
    // copy is offered before GetPlayer() loads a profile.
    const auto uidAfter = [&](const std::string& local, const std::string& cloud, bool allowOverwrite) {
        Kill();
        Preferences::SetString(ProfileKey, local);
        Manager().SetCloudProfile(cloud, allowOverwrite);
        return GetPlayer().UID();
    };
    const std::string local = R"({"UID":"local"})";
    const std::string cloud = R"({"UID":"cloud"})";
    EXPECT_EQ(uidAfter(local, cloud, false), "local");
    // With no local profile the cloud's is taken even without permission to overwrite. An empty or
    // cut-off one does not replace the local profile even with it.
    EXPECT_EQ(uidAfter("", cloud, false), "cloud");
    EXPECT_EQ(uidAfter(local, "", true), "local");
    EXPECT_EQ(uidAfter(local, R"({"UID":"cl)", true), "local");
    // The flag holds for one offer: the same call made again takes the cloud's profile.
    PlayerManager::SkipNextCloudProfile = true;
    EXPECT_EQ(uidAfter(local, cloud, true), "local");
    EXPECT_EQ(uidAfter(local, cloud, true), "cloud");
}

// Only a stored profile that could not all be read gives way, and only to a copy that reads whole and has been played
// no less than what it replaces.
TEST_F(PlayerManagerTest, AStoredProfileThatCouldNotAllBeReadGivesWayToTheNewestWholeCopy) {
    const auto copy = [](int seconds, const char* uid) {
        return fmt::format(R"({{"UID":"{}","Stats":{{"played":{}}}}})", uid, seconds);
    };
    struct Case {
        std::string Stored;
        std::vector<std::pair<ProfileCopy, std::string>> Copies;
        std::string Uid;
        ProfileCopy From;
    };
    // In order: a whole stored profile stays even against a copy played longer. A cut-off text has
    // no play time to compare, so one second is enough. With gwc at -1 the text is still read in
    // part and its 60 seconds count: the slot's 59 are too few, the backend's 60 suffice. Between
    // two good copies the one played longer wins, 90 against 60. In the last row neither copy
    // reads whole, so the stored one remains; its empty Uid means that the UID is not compared.
    const Case cases[] = {
        {copy(60, "stored"), {{ProfileCopy::Slot, copy(90, "slot")}}, "stored", ProfileCopy::Stored},
        {R"({"UID":"stored","Stats":{"played":60})", {{ProfileCopy::Slot, copy(1, "slot")}}, "slot", ProfileCopy::Slot},
        {R"({"UID":"stored","Stats":{"played":60,"gwc":-1}})",
         {{ProfileCopy::Slot, copy(59, "slot")}, {ProfileCopy::Backend, copy(60, "backend")}},
         "backend",
         ProfileCopy::Backend},
        {R"({"UID":"stor)",
         {{ProfileCopy::Slot, copy(90, "slot")}, {ProfileCopy::Backend, copy(60, "backend")}},
         "slot",
         ProfileCopy::Slot},
        {R"({"UID":"stor)",
         {{ProfileCopy::Slot, R"({"UID":"slot","Loots":{"Loots":{"lootCoin":{"q":-1}}}})"}, {ProfileCopy::Backend, ""}},
         "",
         ProfileCopy::Stored},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Stored);
        Kill();
        Preferences::SetString(ProfileKey, each.Stored);
        for (const auto& [from, text] : each.Copies) Manager().Recover(from, text);
        EXPECT_EQ(Manager().RestoredFrom(), each.From);
        if (!each.Uid.empty()) {
            EXPECT_EQ(GetPlayer().UID(), each.Uid);
        }
    }
    Kill();
    Preferences::SetString(ProfileKey, R"({"UID":"stor)");
    // The flag holds back the backend's copy too, although the stored text is cut off. It is
    // static, so it is put back below to keep it from reaching the next test.
    PlayerManager::SkipNextCloudProfile = true;
    Manager().Recover(ProfileCopy::Backend, copy(60, "backend"));
    EXPECT_EQ(Manager().RestoredFrom(), ProfileCopy::Stored);
    PlayerManager::SkipNextCloudProfile = false;
}

// The slot's profile is read as the stored one is: a negative amount is out of range there too.
TEST_F(PlayerManagerTest, ACloudProfileLosesOnlyTheAmountThatCannotBe) {
    Preferences::SetString(ProfileKey, R"({"UID":"local"})");
    Manager().SetCloudProfile(R"({"UID":"cloud","Loots":{"Loots":{"lootCoin":{"q":-500},"lootRuby":{"q":40}}}})", true);
    EXPECT_EQ(GetPlayer().UID(), "cloud");
    EXPECT_EQ(Balance("lootCoin"), 0);
    EXPECT_EQ(Balance("lootRuby"), 40);
    EXPECT_EQ(Manager().Loss(), ProfileLoss::SomeValues);
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("Loots.Loots.lootCoin.q is not within its range")));
}

// Each row spoils the worlds of a player two stages into the first world, who has unlocked Lora. The game must still
// have one record of each world of the tables and a hero in the world played last, keeping what the tables can tell,
// and name what started afresh.
TEST_F(PlayerManagerTest, AProfileIsHeldTogetherAsAWhole) {
    using Json = nlohmann::ordered_json;
    GetPlayer().CardManager().UnlockCard("heroLora");
    for (int stage = 0; stage < 2; ++stage) {
        const auto level = Level("w00", stage);
        Worlds().OnGameReadyToStart(*level);
        Worlds().OnLevelEnded(true, *level, false, 0, 0, 0);
    }
    const Json played = Json::parse(GetPlayer().ToJson());
    // Pointer is a JSON pointer to the value to replace, and Value the JSON text put there.
    // Frontier is the last unlocked stage expected in w00, 2 after the two wins above. Reset is
    // the end of the expected warning; when it is empty, no such warning is looked for.
    struct Case {
        std::string Pointer, Value;
        int Frontier;
        std::string Reset;
        ProfileLoss Loss = ProfileLoss::SomeValues;
        std::string Hero = "heroTheobald";
    };
    // Losing the whole list costs the progress, so the frontier falls to 0, while a record with a
    // number for its Id is still taken as w00 and keeps its 2. A well-formed id of a hero who does
    // not exist counts as no loss, and Theobald is in the world all the same.
    const Case cases[] = {
        {"/Worlds/w/0/Id", "5", 2, ""},
        {"/Worlds/w/0/chid", "5", 2, "w00, the world played last, has no hero, and heroTheobald stands there now"},
        {"/Worlds/w", "[]", 0, "Worlds.w has no record of w00, which starts afresh"},
        {"/Worlds/w/1/Id", R"("w00")", 2, "Worlds.w[1] is a second record of w00, and is left out"},
        {"/Worlds/w/5", R"({"Id":7,"unIndex":9})", 2, "Worlds.w[5] names no world, and is left out"},
        {"/Worlds/w/1/chid", R"("heroTheobald")", 2, "heroTheobald stands in w01 too, which is left without a hero"},
        {"/Worlds/w/0/chid", R"("heroGone")", 2, "", ProfileLoss::None},
        {"/Worlds/lastPl", R"("w01")", 2, "w01, the world played last, has no hero, and heroLora stands there now",
         ProfileLoss::SomeValues, "heroLora"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Pointer + " " + each.Value);
        Json spoiled = played;
        // The list holds five worlds, so index 5 lies just past its end and the assignment appends
        // a sixth record.
        spoiled[Json::json_pointer(each.Pointer)] = Json::parse(each.Value);
        StartFrom(spoiled.dump());
        EXPECT_EQ(Worlds().LastUnlockedLevelIndex("w00"), each.Frontier);
        EXPECT_EQ(Worlds().GetCurrentWorldHeroId(), each.Hero);
        EXPECT_THAT(TakeErrors(), IsEmpty());
        std::vector<std::string> ids;
        for (const auto& record : Saved().Worlds.Worlds) ids.push_back(record->Id);
        EXPECT_THAT(ids, testing::UnorderedElementsAre("w00", "w01", "w02", "w03", "w04"));
        EXPECT_EQ(Manager().Loss(), each.Loss);
        const std::vector<std::string> warnings = TakeWarnings();
        if (!each.Reset.empty()) {
            EXPECT_THAT(warnings, Contains("The profile does not hold together: " + each.Reset));
        }
    }
}

// Found by the profile's fuzzer: a hero of an older version that the migration could not yet place moved in only at
// the next start, so that the save changed when it was read again.
TEST_F(PlayerManagerTest, AnOlderVersionsHeroMovesInOnceHisWorldHasARecord) {
    // The text has no record of w01 when the migration looks for it, hence the error; hero00 still
    // ends up there under the id heroTheobald.
    StartFrom(R"({"Heroes":{"Heroes":[{"Id":"hero00"}],"curr":"hero00"},"Worlds":{"lastPl":"w01"}})");
    EXPECT_THAT(TakeErrors(), Contains("MigrateCurrentHero failed because we can't find profile for world w01"));
    EXPECT_EQ(Worlds().GetHeroWorld("heroTheobald"), "w01");
    const std::string json = GetPlayer().ToJson();
    Restart();
    EXPECT_EQ(GetPlayer().ToJson(), json);
}

TEST_F(PlayerManagerTest, EachUnreadableProfileIsKeptAsideOnce) {
    const std::string first = R"({"UID":"cut sho)";
    const std::string second = R"({"Heroes":7})";
    StartFrom(first);
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr((DataFolder / "profile.unreadable").string())));
    EXPECT_EQ(Balance("lootRuby"), 100);
    // The same text met again adds no second file, while another text gets a file of its own. The
    // second one is valid JSON, but has a number where the heroes belong.
    StartFrom(first);
    StartFrom(second);
    Restart();
    EXPECT_EQ(Files::Read(DataFolder / "profile.unreadable"), first);
    EXPECT_EQ(Files::Read(DataFolder / "profile.unreadable-2"), second);
}

TEST_F(PlayerManagerTest, AbsurdButReadableProfilesCanBePlayedAndSaved) {
    // Each # becomes, in turn, a number at either edge of a 32-bit integer, 0 and null, so that
    // levels, counts and amounts meet overflow, negative and missing values together. Around them
    // stand empty records, unknown ids, lists of the wrong length and times at the edges of the
    // calendar.
    const std::string pattern = R"({
        "Heroes":{"Heroes":[null,{"Id":"heroTheobald","HP":#,"HPMaxBonus":#},{}],"eq2":["a","b"],"fhc":#,
                  "laht":{"ss":"0001-01-02T00:00:00"}},
        "Cards":{"cv":11,"Cards":[{"Id":"weaponSword","lvl":#,"xp":#,"iu":true},{"Id":"heroTheobald","lvl":#,"iu":true}]},
        "Worlds":{"w":[{"Id":"w00","unIndex":#,"comIndex":#,"gp":#,"lastSin":#,"chid":"nobody"},{"Id":"w99"}],
                  "lastS":"w99","lastU":"w99","lastPl":"w00","kta":#,"cri":#,"lmd":11,"ktcs":[#]},
        "Chests":{"ads":{"c2":#},"dly2":null,"dlyin":#},"IdleRewards":{"rm":#,"tem":#,"lr":{"ss":"9999-12-31T23:59:59"}},
        "Loots":{"Loots":{"lootCoin":{"q":#},"lootRuby":null}},"Boost":{"BoostsInventory":["a","b","c","d"]},
        "dqu2":{"qsts":[{},{"qst":{"id":"dailyCombo","sti":#,"int1":#,"pr":#,"obj":#}},{"qst":{"id":"gone"}}]},
        "Stats":{"played":3.1e9,"gwc":#,"glc":#,"lgat":{"lootCoin":#},"mkill":{"a":#,"b":#}}})";
    for (const char* number : {"2147483647", "-2147483647", "0", "null"}) {
        SCOPED_TRACE(number);
        StartFrom(ReplaceAll(pattern, "#", number));
        Player& player = GetPlayer();
        // 3.1e9 seconds is more than a signed 32-bit integer can hold, so the play time must not
        // pass through one.
        EXPECT_GT(player.StatsManager().GetTimePlayedSec(), 3e9);
        EXPECT_GT(Heroes().GetHeroData(Worlds().GetCurrentWorldHeroId())->GetHPMax(), 0);
        EXPECT_GT(Weapons().GetWeapon("weaponSword")->GetDamage(), 0);
        EXPECT_NE(player.GetNonLevelQuestManager().GetDailyQuests().at(0)->GetDescription(), "");
        EXPECT_THAT(player.ChestManager().GetChestData("chestDaily")->GetRewardIds(), testing::Not(IsEmpty()));
        // From here the game is played on, with rewards, a level and two days passing, so that
        // calculations run on the extreme values after they have been loaded.
        player.RewardManager().Redeem(player.IdleRewardsManager().GetRewards(), TransactionReason::idleRewards);
        const auto level = player.LevelManager().GetCurrentLevel();
        ASSERT_TRUE(level);
        Worlds().OnGameReadyToStart(*level);
        Worlds().OnLevelEnded(false, *level, true, 5, 5, 5);
        Pass(TimeSpan::FromDays(2));
        // w99 is no world of the tables, yet its record stays in the profile, unlike one whose Id
        // is not a text.
        EXPECT_TRUE(FindRecord(Saved().Worlds.Worlds, "w99"));
    }
}

}  // namespace
}  // namespace pelrook
