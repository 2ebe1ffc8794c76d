/*
 * Checks how a PlayerProfile is read from JSON and written back. Two entrances are compared: Parse
 * gives an optional and can list the values it had to leave out, while FromJson also runs the
 * migrations that bring an old save to the present form. Most cases send a text through one of
 * them and compare what ToJson gives, so the key order and the defaults written there are part of
 * what is tested. One migration also writes the preference PageName, which is how the tests see
 * from outside whether migrations ran.
 */
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/Preferences.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using ProfileTest = PlayerTest;

// For texts that must be readable: value() throws on an empty optional, so an unreadable text ends
// the test there.
PlayerProfile Parsed(std::string_view json) {
    return PlayerProfile::Parse(json).value();
}

// The whole text is compared, so a new field, a changed default or another key order fails here.
// Adjacent literals are joined into one string.
TEST_F(ProfileTest, ANewProfileIsWrittenInTheSavedFormat) {
    EXPECT_EQ(PlayerProfile().ToJson(),
              R"({"Heroes":{"Heroes":[],"laht":{},"eq2":[],"fhc":3},"Keys":{"sd":{}},"Weapons":{"Weapons":[]},)"
              R"("Worlds":{"w":[],"ktcs":[],"cpli1":-1,"cvc":-1,"sqcs":[]},"Chests":{},"RewardsLimits":{},)"
              R"("LevelQuestsRewardsLimit":{"t2":{}},"Cards":{"Cards":[],"cv":11},"Story":{},)"
              R"("Boost":{"BoostsInventory":[null,null,null]},"Tutorial":{"ts":[]},"IdleRewards":{"lr":{},"rm":1},)"
              R"("Loots":{"Loots":{}},"Settings":{"hfe":true,"awbe":true,"mv":1.0,"sv":1.0,"lang":""},)"
              R"("Shop":{"ncinapp":[]},"SpecialOffer":{"op":[],"os":[],"lhosd":{}},"sm":{"ms":[]},"dqu2":{"qsts":[],)"
              R"("wt2":{},"lurt":{}},"aqu2":{"qsts":[]},"annon":{},"Stats":{"playedTime":{},"flogin":{},"mkill":{},)"
              R"("weUse":{},"heUse":{},"lgat":{}},"rew":{"codes":[]},"ppa":false,"frcp":0,)"
              R"("PrivacyPolicyAgreementAccepted":false,"ChestAdsViewedCount":0,"UID":null})");
}

// A missing key does not always get the value of a new profile. An empty Settings comes back with
// awbe alone, without hfe, mv, sv or lang, and Heroes loses fhc, which a new profile writes as 3.
// But cpli1, rm and cv do get their defaults, cv even when Cards is null.
TEST_F(ProfileTest, MissingKeysFollowTheirHandling) {
    const PlayerProfile profile =
        Parsed(R"({"Settings":{},"Heroes":{},"Worlds":{"w":[{}]},"IdleRewards":{},"Cards":null,
                                             "PrivacyPolicyAgreementAccepted":false,"ppa":true,"unknown":[1]})");
    const std::string json = profile.ToJson();
    // The closing braces in the Settings and Heroes parts matter: they prove that no further key
    // was written after those shown.
    for (const char* part : {R"("Settings":{"awbe":true})", R"("Heroes":{"Heroes":[],"laht":{},"eq2":[]})",
                             R"("cpli1":-1)", R"([{"pc":{},"chid":null,"mqcs":[],"sqcs":[],"cpli1r":-1,"rdrr":false}])",
                             R"("rm":1)", R"("cv":11)", R"("ppa":true)"}) {
        EXPECT_THAT(json, HasSubstr(part));
    }
}

TEST_F(ProfileTest, DatesAreWrittenWithTheirOffsetAndReadAsLocalTime) {
    // The offset of -210 minutes is -03:30, so both the sign and the half hour must survive. Noon
    // marked Z is then 08:30 local time, while noon without a mark is taken as local already and
    // merely gains the offset. A text that is no date leaves its entry out of the map.
    Clock::SetVirtualTime(Clock::Now(), TimeSpan::FromMinutes(-210));
    const std::pair<std::string, std::string> cases[] = {
        {"2026-03-01T12:00:00.1234567-03:30", R"({"ss":"2026-03-01T12:00:00.1234567-03:30"})"},
        {"2026-03-01T12:00:00.0000000Z", R"({"ss":"2026-03-01T08:30:00.0000000-03:30"})"},
        {"2026-03-01T12:00:00.0000000", R"({"ss":"2026-03-01T12:00:00.0000000-03:30"})"},
        {"yesterday", "{}"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_THAT(Parsed(R"({"Keys":{"sd":{"ss":")" + text + R"("}}})").ToJson(), HasSubstr(R"("sd":)" + written));
    }
}

TEST_F(ProfileTest, AnyTextSurvivesBeingSaved) {
    PlayerProfile profile;
    // The byte E9 opens a longer UTF-8 sequence that "!" cannot continue. It must come back as one
    // replacement character, with the "!" after it kept.
    profile.RemoteRewards.RedeemedCode = {"a\"b\\c\n", "Olé", "Ol\xE9!"};
    EXPECT_THAT(Parsed(profile.ToJson()).RemoteRewards.RedeemedCode, ElementsAre("a\"b\\c\n", "Olé", "Ol\uFFFD!"));
}

TEST_F(ProfileTest, WhatASaveReadsIsWhatItWritesAtTheNextStart) {
    // Zero is a real index here and differs from the default of -1, so it must not be taken for a
    // missing value.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Worlds":{"cpli1":0}})", R"("cpli1":0)"},
    };
    for (const auto& [json, part] : cases) {
        const std::string saved = PlayerProfile::FromJson(json)->ToJson();
        EXPECT_THAT(saved, HasSubstr(part)) << json;
        // Reading the saved text again must change nothing, or a profile would drift a little at
        // each start.
        EXPECT_EQ(PlayerProfile::FromJson(saved)->ToJson(), saved) << json;
    }
}

TEST_F(ProfileTest, OnlyATextThatIsNoProfileAtAllIsUnreadable) {
    const std::string whole = GetPlayer().ToJson();
    std::vector<std::string> problems;
    // Each proper prefix lacks at least the last brace, so none is valid JSON. Steps of seven
    // sample cuts inside keys, numbers and strings without parsing every length.
    for (size_t length = 1; length < whole.size(); length += 7) {
        ASSERT_FALSE(PlayerProfile::Parse(whole.substr(0, length), &problems)) << length;
        // The list is shared by all passes yet must hold one entry after each, so Parse has to
        // clear what an earlier call left in it.
        ASSERT_THAT(problems, ElementsAre(Not(IsEmpty())));
    }
    // The brackets balance and stand under an unknown key, so depth is the reason for refusal:
    // unknown keys are skipped only while their nesting stays moderate.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // Trailing spaces are valid JSON, so these 2,097,152 extra characters make a text that is
    // refused for its length alone.
    const std::string overlong = whole + std::string(2 << 20, ' ');
    // These texts are refused whole instead of being repaired value by value. The number 1e400
    // belongs here because it exceeds what a double can hold.
    for (const std::string& json : std::vector<std::string>{"null", "[]", " ", "5", R"({"frcp":1e400})",
                                                            R"({"a":)" + deep + R"(,"b":1})", overlong}) {
        EXPECT_FALSE(PlayerProfile::Parse(json)) << json.substr(0, 20);
    }
}

using Json = nlohmann::ordered_json;

// Spoils one value of the profile. It must be read as though its key were missing, or as a null item of its list, and
// be named; nothing else may change.
void ExpectLeftOut(const Json& played, const std::string& pointer, const std::string& value, const std::string& path) {
    // Many cases share the checks below, so a failure has to say which pointer and value it came
    // from.
    SCOPED_TRACE(pointer + " " + value);
    const Json::json_pointer place(pointer);
    Json spoiled = played;
    spoiled[place] = Json::parse(value);
    Json expected = played;
    // The parent must already be an object or a list in the played profile: operator[] would add a
    // missing one as null, and erasing a key from null throws. A list item becomes null instead of
    // being erased, so the items after it keep their indexes.
    if (expected[place.parent_pointer()].is_array()) {
        expected[place] = nullptr;
    } else {
        expected[place.parent_pointer()].erase(place.back());
    }
    std::vector<std::string> problems;
    const std::optional<PlayerProfile> profile = PlayerProfile::Parse(spoiled.dump(), &problems);
    ASSERT_TRUE(profile);
    // The expected JSON takes the same way through Parse and ToJson, so defaults filled in for the
    // missing key appear on both sides.
    EXPECT_EQ(profile->ToJson(), Parsed(expected.dump()).ToJson());
    // Exactly one problem is allowed, so a spoiled inner value must not also be reported for the
    // objects around it.
    EXPECT_THAT(problems, ElementsAre(testing::StartsWith(path + " is not ")));
}

TEST_F(ProfileTest, AValueThatCannotBeReadStartsFromItsDefaultAndTheRestIsKept) {
    const Json played = Json::parse(GetPlayer().ToJson());
    // The cases below need this entry to exist with an amount other than zero, so that losing it
    // shows.
    ASSERT_EQ(played["Loots"]["Loots"]["lootRuby"]["q"], 100);
    struct Case {
        std::string Pointer, Value, Path;
    };
    // Past the bound of a list or a map, which no played game comes near.
    const std::string tooManyCards = Json(std::vector<Json>(2001, played["Cards"]["Cards"][0])).dump();
    Json tooManyLoots = Json::object();
    for (int loot = 0; loot <= 2000; ++loot) tooManyLoots[fmt::format("loot{}", loot)] = 1;
    // The path tells how much is lost. A bad q costs its loot just that key, while a list in place
    // of lootRuby costs the whole loot. A bad date given inside Keys.sd is reported for the map
    // itself. Wrong types, quoted numbers, fractions of whole numbers and values out of range are
    // all treated alike; 99999999999, for one, is more than a 32-bit integer holds.
    const Case cases[] = {
        {"/Cards/Cards", tooManyCards, "Cards.Cards"},
        {"/Stats/lgat", tooManyLoots.dump(), "Stats.lgat"},
        {"/Loots/Loots/lootRuby/q", "1e300", "Loots.Loots.lootRuby.q"},
        {"/Loots/Loots/lootRuby/q", R"("19688")", "Loots.Loots.lootRuby.q"},
        {"/Loots/Loots/lootRuby/q", "1.5", "Loots.Loots.lootRuby.q"},
        {"/Loots/Loots/lootRuby", "[100]", "Loots.Loots.lootRuby"},
        {"/Loots/Loots", "7", "Loots.Loots"},
        {"/Heroes", "[]", "Heroes"},
        {"/Heroes/Heroes/0", R"("heroTheobald")", "Heroes.Heroes[0]"},
        {"/Heroes/eq2/0", "5", "Heroes.eq2[0]"},
        {"/Heroes/laht", R"("2026-01-01")", "Heroes.laht"},
        {"/Keys/sd", R"({"ss":"yesterday"})", "Keys.sd"},
        {"/Worlds/w/0/comIndex", "-2", "Worlds.w[0].comIndex"},
        {"/Worlds/w/0/pc", "[]", "Worlds.w[0].pc"},
        {"/Cards/Cards/0/lvl", "1000", "Cards.Cards[0].lvl"},
        {"/Settings/mv", "2", "Settings.mv"},
        {"/Stats/played", "1e38", "Stats.played"},
        {"/Stats/gwc", "99999999999", "Stats.gwc"},
        {"/Stats/lgat/lootRuby", "true", "Stats.lgat.lootRuby"},
        {"/Tutorial/ts", "{}", "Tutorial.ts"},
        {"/UID", "5", "UID"},
    };
    for (const Case& each : cases) ExpectLeftOut(played, each.Pointer, each.Value, each.Path);

    // Keys that name nothing are skipped at any depth.
    Json deep = 1;
    // The double braces make an object, since a list of one pair that starts with a string is read
    // as key and value. The loop wraps the number 1 in 33 of them.
    for (int level = 0; level < 33; ++level) deep = Json{{"unknown", deep}};
    Json unknown = played;
    unknown["Heroes"]["Heroes"][0]["unknown"] = deep;
    EXPECT_EQ(Parsed(unknown.dump()).ToJson(), Parsed(played.dump()).ToJson());
    std::vector<std::string> problems;
    ASSERT_TRUE(PlayerProfile::Parse(unknown.dump(), &problems));
    EXPECT_THAT(problems, IsEmpty());
}

// Amounts, counts, levels, indexes and times: a negative one is out of range wherever it stands, in a list or a map
// too. Those that a new player leaves out are spoiled where they would stand.
TEST_F(ProfileTest, NoAmountCountOrLevelCanBeNegative) {
    const Json played = Json::parse(GetPlayer().ToJson());
    for (const char* path : {"Heroes.Heroes[0].HP",
                             "Heroes.Heroes[0].HPMaxBonus",
                             "Heroes.fhc",
                             "Keys.til",
                             "Worlds.w[0].unIndex",
                             "Worlds.w[0].gp",
                             "Worlds.w[0].egcs",
                             "Worlds.w[0].pc.w00L00",
                             "Worlds.w[0].lastSin",
                             "Worlds.kta",
                             "Worlds.cri",
                             "Worlds.lmd",
                             "Chests.ads.c2",
                             "Chests.dlyin",
                             "RewardsLimits.co",
                             "Cards.Cards[0].lvl",
                             "Cards.Cards[0].xp",
                             "Cards.Cards[0].ubla",
                             "Cards.cv",
                             "IdleRewards.rm",
                             "IdleRewards.tem",
                             "Loots.Loots.lootCoin.q",
                             "Loots.Loots.lootRuby.q",
                             "Settings.mv",
                             "Settings.sv",
                             "dqu2.qsts[0].qst.pr",
                             "dqu2.qsts[0].qst.sti",
                             "dqu2.qsts[0].qst.obj",
                             "Stats.played",
                             "Stats.vChest",
                             "Stats.mkill.soldier",
                             "Stats.weUse.weaponSword",
                             "Stats.heUse.heroTheobald",
                             "Stats.glc",
                             "Stats.gwc",
                             "Stats.bco",
                             "Stats.sqc",
                             "Stats.gac",
                             "Stats.lgat.lootCoin",
                             "Stats.mosp",
                             "frcp",
                             "ChestAdsViewedCount"}) {
        // Turns the reported path into a JSON pointer from the inside out: Heroes.Heroes[0].HP
        // loses "]", then "[" becomes a dot, giving Heroes.Heroes.0.HP, and the dots become
        // slashes for /Heroes/Heroes/0/HP.
        std::string pointer = "/" + ReplaceAll(ReplaceAll(ReplaceAll(path, "]", ""), "[", "."), ".", "/");
        ExpectLeftOut(played, pointer, "-1", path);
    }
}

TEST_F(ProfileTest, AnOldSaveIsMigratedOnce) {
    const std::string old = R"({
        "Cards":{"Cards":[{"Id":"weapon01","lvl":2},{"Id":"hero00","lvl":11}]},
        "Heroes":{"Heroes":[{"Id":"hero00"}],"curr":"hero00","eq":["weapon01",null,"weapon03"]},
        "Worlds":{"w":[{"Id":"w01"}],"lastPl":"w01","lastSin":4,"cvc":2,"sqcs":[true,false]},
        "Stats":{"heUse":{"hero00":3,"heroTheobald":5}}})";
    // Parsing alone must not migrate, so the preference is still unset afterwards.
    Parsed(old);
    EXPECT_FALSE(Preferences::Has("PageName"));

    const std::string json = PlayerProfile::FromJson(old)->ToJson();
    // Old ids get new names, and the sword goes from level 2 to 3. Where hero00 meets an existing
    // heroTheobald, the old id's count of 3 replaces the 5 and is not added to it. The current
    // hero, the selected level and the secondary quest flags move from the shared sections into
    // the last played world, leaving "", no key and an empty list behind. The old eq list stays
    // beside the new eq2.
    for (const char* part :
         {R"([{"Id":"weaponSword","lvl":3},{"Id":"heroTheobald","lvl":11}],"cv":11)", R"("heUse":{"heroTheobald":3})",
          R"([{"Id":"heroTheobald"}],"laht":{},"curr":"","eq2":["weaponSword",null,"weaponBow"],"eq":["weapon01",)",
          R"("chid":"heroTheobald","mqcs":[],"sqcs":[true,false],"lastSin":4)",
          R"("lmd":11,"ktcs":[],"cpli1":-1,"cvc":-1,"sqcs":[])"}) {
        EXPECT_THAT(json, HasSubstr(part));
    }
    EXPECT_EQ(Preferences::GetString("PageName"), "w01");
    // A second start finds the versions at 11 and changes nothing; otherwise the sword would rise
    // from 3 to 4.
    EXPECT_EQ(PlayerProfile::FromJson(json)->ToJson(), json);
}

TEST_F(ProfileTest, MigrationSkipsWhatIsDoneAndKeepsWhatItCannotPlace) {
    const auto profile = PlayerProfile::FromJson(
        R"({"Cards":{"Cards":[{"Id":"weapon02","lvl":2}],"cv":10},"Heroes":{"curr":"heroLora"}})");
    // At version 10 the id is still renamed, but the level stays 2: the steps are chosen by the
    // saved version, not run all together.
    EXPECT_THAT(profile->ToJson(), HasSubstr(R"({"Id":"weaponHammer","lvl":2})"));
    // Without a last played world there is nowhere to move the hero, so the old field keeps it and
    // an error is logged.
    EXPECT_EQ(profile->Heroes.CurrentHeroId, "heroLora");
    EXPECT_THAT(TakeErrors(), ElementsAre("MigrateCurrentHero failed because LastPlayedWorldId is null"));
}

TEST_F(ProfileTest, MigrationsLeaveWhatIsAlreadyInTheNewForm) {
    // An empty text gives a new profile already marked with the latest versions, so later starts
    // have nothing to migrate.
    const auto fresh = PlayerProfile::FromJson("");
    EXPECT_EQ(fresh->Worlds.LastMigrationDone, 11);
    EXPECT_EQ(fresh->Cards.CardVersion, 11);

    const auto profile = PlayerProfile::FromJson(R"({
        "Cards":{"cv":8,"Cards":[{"Id":"weapon03","lvl":20}]},"Heroes":{"eq":["weapon01"],"eq2":["weaponBow",null,null]},
        "Worlds":{"w":[{"Id":"w01"}],"lastPl":"w01","lmd":11,"lastSin":4,"sqcs":[true]}})");
    // The filled eq2 wins: converting eq would have given weaponSword. The nulls are read as empty
    // ids, which keeps three slots.
    EXPECT_THAT(profile->Heroes.EquippedWeaponIds, ElementsAre("weaponBow", "", ""));
    EXPECT_EQ(profile->Cards.Cards.at(0)->Level, 20);
    // With lmd at 11 these values stay in the shared section, the world keeps its own index of 0,
    // and PageName is not written.
    EXPECT_EQ(profile->Worlds.LastSelectedLevelIndex, 4);
    EXPECT_THAT(profile->Worlds.SecondaryQuestCompletedStatus, ElementsAre(true));
    EXPECT_EQ(profile->Worlds.Worlds.at(0)->LastSelectedLevelIndex, 0);
    EXPECT_FALSE(Preferences::Has("PageName"));
}

}  // namespace
}  // namespace pelrook
