// A player late in the game, for the gallery: long numbers, full lists, most of the worlds done.
#include "drive/GalleryProfiles.h"

namespace pelrook {

// Supplies saved games as JSON text, which GalleryVerb.cpp copies into strings and hands to the
// driver as a screen's starting profile. Both views are initialised from literals at compile time,
// so those copies don't depend on the order in which source files initialise. The header's extern
// gives these const objects external linkage. In each world the quest lists hold comIndex + 1
// entries: w03 has comIndex 6, seven flags and unIndex 7, while a finished world has 9, ten flags
// and unIndex still 9. The scripts rely on details here: LateWorld drags three pages from w00 to
// reach w03, and LoraHeal needs heroLora wounded.
const std::string_view LateProfile = R"({
"Heroes":{"Heroes":[{"Id":"heroTheobald","HP":1493},{"Id":"heroLora","HP":50},{"Id":"heroNash","HP":1493},{"Id":"heroAldrich","HP":1493},{"Id":"heroGimmin","HP":1493},{"Id":"heroRosie","HP":1493}],"laht":{"ss":"2026-01-05T14:00:00.0000000+00:00"},"eq2":["weaponMace","weaponHatchet","weaponSlingshot"],"fhc":3},
"Keys":{"sd":{}},
"Weapons":{"Weapons":[{"Id":"weaponSword"},{"Id":"weaponHammer"},{"Id":"weaponBow"},{"Id":"weaponChestNuts"},{"Id":"weaponDoubleAxe"},{"Id":"weaponGloves"},{"Id":"weaponSpear"},{"Id":"weaponBombs"},{"Id":"weaponMace"},{"Id":"weaponKunai"},{"Id":"weaponHatchet"},{"Id":"weaponSlingshot"}]},
"Worlds":{"w":[{"Id":"w00","comIndex":9,"egcs":1,"pc":{},"chid":"heroTheobald","mqcs":[true,true,true,true,true,true,true,true,true,true],"sqcs":[true,true,true,true,true,true,true,true,true,true],"cpli1r":-1,"rdrr":false,"unIndex":9,"lastSin":9,"gp":40},{"Id":"w01","comIndex":9,"pc":{},"chid":"heroLora","mqcs":[true,true,true,true,true,true,true,true,true,true],"sqcs":[true,true,true,true,true,true,true,true,true,true],"cpli1r":-1,"rdrr":false,"unIndex":9,"lastSin":9,"gp":40},{"Id":"w02","comIndex":9,"pc":{},"chid":"heroNash","mqcs":[true,true,true,true,true,true,true,true,true,true],"sqcs":[true,true,true,true,true,true,true,true,true,true],"cpli1r":-1,"rdrr":false,"unIndex":9,"lastSin":9,"gp":40},{"Id":"w03","comIndex":6,"pc":{},"chid":"heroAldrich","mqcs":[true,true,true,true,true,true,true],"sqcs":[true,false,true,false,true,false,true],"cpli1r":-1,"rdrr":false,"unIndex":7,"lastSin":7,"gp":25},{"Id":"w04","comIndex":-1,"pc":{},"chid":"heroGimmin","mqcs":[],"sqcs":[],"cpli1r":-1,"rdrr":false}],"lastS":"w03","lastU":"w03","lastPl":"w03","lmd":11,"ktcs":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"cpli1":-1,"cvc":-1,"sqcs":[]},
"Chests":{"ads":{"id":"chestAds","dt2":{"ss":"2026-01-05T00:00:00.0000000+00:00"}},"dly2":{"id":"chestDaily","dt2":{"ss":"2026-01-05T00:00:00.0000000+00:00"}}},
"RewardsLimits":{},
"LevelQuestsRewardsLimit":{"t2":{"ss":"2026-01-05T12:00:00.0000000+00:00"}},
"Cards":{"Cards":[{"Id":"weaponSword","lvl":20,"xp":0,"iu":true},{"Id":"weaponHammer","lvl":13,"xp":999,"iu":true},{"Id":"weaponBow","lvl":19,"xp":12345,"iu":true},{"Id":"weaponChestNuts","lvl":7,"xp":3,"iu":true},{"Id":"weaponDoubleAxe","lvl":11,"xp":40,"iu":true},{"Id":"weaponGloves","lvl":15,"xp":77,"iu":true},{"Id":"weaponSpear","lvl":9,"xp":8,"iu":true},{"Id":"weaponBombs","lvl":18,"xp":1500,"iu":true},{"Id":"weaponMace","lvl":12,"xp":23,"iu":true},{"Id":"weaponKunai","lvl":3,"xp":1,"iu":true},{"Id":"weaponHatchet","lvl":16,"xp":99999,"iu":true},{"Id":"weaponSlingshot","lvl":14,"xp":0,"iu":true},{"Id":"heroTheobald","lvl":20,"xp":4321,"iu":true},{"Id":"heroLora","lvl":12,"iu":true,"xp":4321},{"Id":"heroNash","lvl":12,"iu":true,"xp":4321},{"Id":"heroAldrich","lvl":12,"iu":true,"xp":4321},{"Id":"heroGimmin","lvl":12,"iu":true,"xp":4321},{"Id":"heroRosie","lvl":12,"iu":true,"xp":4321}],"cv":11},
"Story":{"i":true},
"Boost":{"BoostsInventory":[null,null,null]},
"Tutorial":{"ts":[]},
"IdleRewards":{"lr":{"ss":"2026-01-05T14:00:00.0500001+00:00"},"rm":1},
"Loots":{"Loots":{"lootRuby":{"LootId":"lootRuby","q":987654321},"lootCoin":{"LootId":"lootCoin","q":1234567890},"lootCheckpoint":{"LootId":"lootCheckpoint","q":3},"lootKey":{"LootId":"lootKey","q":12},"lootKingToken":{"LootId":"lootKingToken","q":123456}}},
"Settings":{"hfe":true,"awbe":true,"mv":1.0,"sv":1.0,"lang":"English"},
"Shop":{"ncinapp":[]},
"SpecialOffer":{"op":[],"os":[],"lhosd":{"ss":"2026-01-05T00:00:00.0000000+00:00"},"lpo":"productSpecialOfferHeroLora"},
"sm":{"ms":[]},
"dqu2":{"qsts":[{"qst":{"id":"dailyRubies","obj":6.0,"str1":"lootRuby","pr":6},"gen":{"ss":"2026-01-05T00:00:00.0000000+00:00"}},{"qst":{"id":"dailyWin","obj":5.0,"str1":"weaponSword","pr":3},"gen":{"ss":"2026-01-05T00:00:00.0000000+00:00"}},{"qst":{"id":"dailyBigCombo","obj":4.0,"str1":"3,4","int1":3,"pr":4},"gen":{"ss":"2026-01-05T00:00:00.0000000+00:00"},"cm":true},{"qst":{"id":"dailyHeal","obj":45.0,"pr":44},"gen":{"ss":"2026-01-05T00:00:00.0000000+00:00"}},{"qst":{"id":"dailyMainQuests","obj":5.0},"gen":{"ss":"2026-01-05T00:00:00.0000000+00:00"}}],"wt2":{"ss":"2026-01-05T00:00:00.0000000+00:00"},"lurt":{}},
"aqu2":{"qsts":[{"qst":{"id":"achievementOutOfTheWoods","obj":1.0,"int1":1}},{"qst":{"id":"achievementDungeonSwept","obj":1.0,"int1":2}},{"qst":{"id":"achievementSwampDrained","obj":1.0,"int1":3}},{"qst":{"id":"achievementSummitReached","obj":1.0,"int1":4}},{"qst":{"id":"achievementSeaCalmed","obj":1.0,"int1":5}},{"qst":{"id":"achievementBossHunter","obj":10.0}},{"qst":{"id":"achievementFiveInOne","obj":1.0,"int1":4}},{"qst":{"id":"achievementEightInOne","obj":1.0,"int1":7}},{"qst":{"id":"achievementMushroomPicker","obj":200.0,"str1":"mushroom","str2":"weaponSword"}},{"qst":{"id":"achievementCoinCollector","obj":10000.0,"str1":"lootCoin"}},{"qst":{"id":"achievementHeartyMeal","obj":1000.0}},{"qst":{"id":"achievementKingsFavourite","obj":50.0}},{"qst":{"id":"achievementMindThePrickles","obj":25.0}},{"qst":{"id":"achievementSeasonedHero","obj":1.0,"int1":5}},{"qst":{"id":"achievementArmoury","obj":6.0,"int1":5}},{"qst":{"id":"achievementMasterwork","obj":1.0,"int1":10}}]},
"annon":{},
"Stats":{"played":987654.5,"playedTime":{"ss":"2026-01-05T14:00:05.0666768+00:00"},"flogin":{"ss":"2026-01-05T14:00:00.0500001+00:00"},"mkill":{},"weUse":{},"heUse":{},"lgat":{"lootRuby":100,"lootCoin":0,"lootCheckpoint":3,"lootKey":12},"gwc":321},
"rew":{"codes":[]},
"ppa":false,
"frcp":0,
"PrivacyPolicyAgreementAccepted":false,
"ChestAdsViewedCount":0,
"UID":"y9y8w4nt"
})";

// Holds just the sections that set this player apart, unlike the full save above. The scripts that
// start from it go through NewHome, which restarts the game and then waits for Play, so the
// profile must lead to the home screen rather than the intro; the Story flag is set here as in the
// other profiles that begin past it. The shop, the daily chest and the weekly hero offer are all
// reached from this one text, so a change to the win count or the rubies touches each of those
// pictures. The loot's key and its LootId repeat the same name, as in the late profile.
const std::string_view PlayedProfile =
    R"({"Story":{"i":true},"Stats":{"gwc":2},"Loots":{"Loots":{"lootRuby":{"LootId":"lootRuby","q":500}}}})";

}  // namespace pelrook
