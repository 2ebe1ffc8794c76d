/*
 * Tests what the passing of time does to the player: healing, chests, idle rewards, quests, the
 * reward window, weekly offers and reminders. A virtual clock drives it: Pass() moves time while
 * the game runs, Restart() closes the game and opens it again after the given span, and Step()
 * lets the timers tick. Both spans may be negative, which stands for a clock turned back. The
 * first part checks each timer by itself, and the part built on ClockChangeTest sets the clock far
 * ahead, or back and forward again, and expects that nothing is paid twice. Objects of the player
 * are looked up again after a restart, since it builds a new player.
 */
#include <functional>
#include <optional>

#include "common/time/TimeUtils.h"
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "player/quests/NonLevelQuestManager.h"
#include "player/rewards/Rewards.h"
#include "player/shop/SpecialOfferManager.h"
#include "player/timed/HeroAutoHealingManager.h"
#include "player/timed/LevelQuestsRewardsLimitManager.h"
#include "player/timed/NotificationsManager.h"
#include "player/timed/PlayerChestManager.h"
#include "player/timed/PlayerIdleRewardsManager.h"
#include "support/PlayerTest.h"

namespace pelrook {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TimeSpan Minutes(double minutes) {
    return TimeSpan::FromMinutes(minutes);
}

// The clock starts at 14:00. Heroes rest 5 hit points every 5 minutes and the stages' reward window lasts 12 hours,
// whatever the shipped balance says.
class TimersTest : public PlayerTest {
protected:
    TimersTest() { OwnSheets[ConfigType::App] = AppSheet(); }

    // One more "Key|Value" row may be added to the two that fix the fixture's lengths; null adds
    // none.
    static std::string AppSheet(const char* otherKey = nullptr) {
        std::vector<std::string> keys{"AutoHealingIntervalMinutes|5",
                                      "LimitLevelQuestsRewardsCooldownDurationHours|12"};
        if (otherKey) keys.emplace_back(otherKey);
        return AppSheetWith(keys);
    }

    // The id has to be a known chest, because an unknown one gives null, which is dereferenced
    // here.
    ChestData& Chest(const std::string& id) { return *GetPlayer().ChestManager().GetChestData(id); }
    bool Open(const std::string& id) { return GetPlayer().ChestManager().RedeemChest(&Chest(id)); }
    PlayerIdleRewardsManager& Idle() { return GetPlayer().IdleRewardsManager(); }
    LevelQuestsRewardsLimitManager& Window() { return GetPlayer().GetLevelQuestsRewardsLimitManager(); }

    // Empty while there is nothing to collect, since GetRewards() gives null then. Each gift is
    // taken to be loot; any other kind would make the cast null.
    std::vector<int> IdleAmounts() {
        std::vector<int> amounts;
        const auto gifts = Idle().GetRewards();
        for (const auto& gift : gifts ? gifts->Rewards : Rewards())
            amounts.push_back(gift->As<RewardLoot>()->LootAmount);
        return amounts;
    }

    // An empty text means that there is no offer at the moment.
    std::string OfferedHero() {
        const SpecialOffer* offer = GetPlayer().SpecialOffers().GetCurrentHeroSpecialOffer();
        return offer ? offer->Product.ParamStr1 : "";
    }
};

TEST_F(TimersTest, OwnedHeroesRestExceptDuringAFight) {
    // Looks the hero up at each call and gives a reference into the profile, so it can be assigned
    // to and stays valid across the restarts below.
    const auto hp = [&](const char* id = "heroTheobald") -> int& { return Heroes().GetHeroData(id)->Profile.HP; };
    hp() = hp("heroLora") = 0;
    Pass(Minutes(6));
    EXPECT_EQ(hp(), 5);
    // Six minutes hold one rest of 5 minutes, and the next is due at minute 10, 4 minutes away.
    EXPECT_EQ(Heroes().AutoHealingManager().GetCooldownSecondRemaining(), 240);

    Heroes().AutoHealingManager().PauseTimer();
    Pass(Minutes(10));
    EXPECT_EQ(hp(), 5);
    Heroes().AutoHealingManager().ResumeTimer();
    // Resuming makes up for the pause at once: the rests of minutes 10 and 15 bring 10 points. The
    // restart then reaches minute 31, which adds those of minutes 20, 25 and 30.
    EXPECT_EQ(hp(), 15);

    Restart(Minutes(15));
    EXPECT_EQ(hp(), 30);
    Restart(Minutes(-600));
    Step();
    EXPECT_EQ(hp(), 30);
    // A hero the player does not own gets no rest, however much time passes.
    EXPECT_EQ(hp("heroLora"), 0);
}

TEST_F(TimersTest, UnusableLengthsAndCostsGiveWayToTheBuiltInOnes) {
    for (const std::string value : {"0", "0.5", "1.5", "-3"}) {
        // This sheet replaces the fixture's, so the 12 hours expected below are the built-in value
        // and not the fixture's row. The cost list begins with a usable 7, but one unusable entry
        // discards the whole list, and the first cost is 5.
        OwnSheets[ConfigType::App] =
            Sheet({"Key|Value", "AutoHealingIntervalMinutes|" + value, "KTChestCycleCost|7," + value,
                   "LimitLevelQuestsRewardsCooldownDurationHours|" + value});
        // The new sheet takes effect with the player that is built after this.
        Kill();
        EXPECT_EQ(Heroes().AutoHealingManager().GetHealingIntervalMinutes(), 60) << value;
        EXPECT_EQ(Window().GetCooldownHours(), 12) << value;
        EXPECT_EQ(Worlds().GetKingTokenNeeded(0), 5) << value;
    }
}

TEST_F(TimersTest, AdChestOpeningsComeBackEveryHalfHour) {
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(Open("chestAds"));
    EXPECT_FALSE(Open("chestAds"));
    EXPECT_TRUE(Chest("chestAds").IsOpenLimitReached());
    Pass(Minutes(30));
    EXPECT_EQ(Chest("chestAds").OpenedCount(), 19);
    Restart(Minutes(95));
    EXPECT_EQ(Chest("chestAds").OpenedCount(), 16);
    // Of the 95 minutes, 90 give back three openings, from 19 to 16. The 5 left over are not
    // credited: the countdown starts again at its full half hour.
    EXPECT_EQ(Chest("chestAds").GetRemainingTimeSec(), 1800);
    EXPECT_EQ(GetPlayer().ChestManager().GetChestData("chestOfDrawers"), nullptr);
}

TEST_F(TimersTest, ShopAndExtraChestsLendAWorldChestsContentsAndAreNeverRefused) {
    int redeemed = 0;
    GetPlayer().ChestManager().Events.ChestRedeemedEvent.Subscribe(&GetPlayer(),
                                                                   [&](const std::string&) { ++redeemed; });
    const auto contentsOf = [&](const char* id) { return Tables().Chests.Get(id)->RewardIds; };
    EXPECT_EQ(Chest("chestPremium1").GetRewardIds(), contentsOf("chestMedium3"));
    EXPECT_EQ(Chest("chestAdsExtra").GetRewardIds(), contentsOf("chestMedium3"));
    EXPECT_EQ(Chest("chestPremium2").GetRewardIds(), contentsOf("chestBig"));
    EXPECT_EQ(Chest("chestPremium2").GetPrice().Amount, 200);
    // More openings than the ad chest's 20, to show that no such limit applies here. The null
    // chest after them is refused and raises no event, which keeps the count at 25.
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(Open("chestPremium1"));
    EXPECT_FALSE(GetPlayer().ChestManager().RedeemChest(nullptr));
    EXPECT_EQ(redeemed, 25);
    EXPECT_THAT(TakeWarnings(), ElementsAre("RedeemChest failed because chest data us null"));
}

TEST_F(TimersTest, TheDailyChestReturnsAtMidnightAndFollowsItsCycle) {
    OwnSheets[ConfigType::App] = Sheet({"Key|Value", "KTChestCycleId|chestBig,chestSmall2"});
    // The cycle has two entries, so the third round has to begin it again. A round takes 599 + 2 +
    // 839 = 1440 minutes: from 14:00 to 23:59, then to 00:01, then to 14:00 again.
    for (const char* contents : {"chestBig", "chestSmall2", "chestBig"}) {
        EXPECT_EQ(Chest("chestDaily").GetRewardIds(), Tables().Chests.Get(contents)->RewardIds);
        EXPECT_TRUE(Open("chestDaily"));
        Restart(Minutes(599));
        EXPECT_FALSE(Chest("chestDaily").IsFreeChestReady());
        Pass(Minutes(2));
        EXPECT_TRUE(Chest("chestDaily").IsFreeChestReady());
        Pass(Minutes(839));
    }
}

TEST_F(TimersTest, IdleRewardsGrowUntilTheyAreFull) {
    int updates = 0;
    Idle().Events.IdleRewardChestUpdatedEvent.Subscribe(&Idle(), [&] { ++updates; });
    Pass(Minutes(1));
    EXPECT_EQ(Idle().GetRewards(), nullptr);
    Pass(Minutes(359));
    // Half of the 720 minutes that fill the rewards. The price is 1 at the start and 30 when full;
    // halfway between is 15.5, which is rounded to 16.
    EXPECT_EQ(Idle().GetBoostRubyPriceAmount(), 16);
    Pass(Minutes(1000));
    Step(5);
    EXPECT_EQ(Idle().GetBoostRubyPriceAmount(), 30);
    // Neither the time past the full 720 minutes nor the extra ticks add an update.
    EXPECT_EQ(updates, 2);
    Worlds().DebugUnlockNextWorld();
    // The new world's rate applies to the time already gathered: 720 minutes at 2.2 coins make
    // 1584, against 2 a minute in the first world. The second amount is a twentieth, 79.2, rounded
    // to 79.
    EXPECT_THAT(IdleAmounts(), ElementsAre(1584, 79));
}

TEST_F(TimersTest, IdleRewardsGrowWithTheWorldsAndRoundHalvesToEven) {
    Worlds().DebugUnlockNextWorld();
    Pass(Minutes(150));
    // 150 minutes at 2.2 make 330, and a twentieth of that is 16.5, which goes to the even 16 and
    // not to 17.
    EXPECT_THAT(IdleAmounts(), ElementsAre(330, 16));
    // Turning the clock back takes elapsed time away, here down to 1 minute. A further turn stops
    // at 0 instead of going negative.
    Pass(Minutes(-149));
    EXPECT_EQ(Idle().GetElapsedTimeMinutes(), 1);
    EXPECT_FALSE(Idle().AreRewardsAvailable());
    Pass(Minutes(-10));
    EXPECT_EQ(Idle().GetElapsedTimeMinutes(), 0);
    EXPECT_EQ(Idle().GetBoostRubyPriceAmount(), 1);
}

TEST_F(TimersTest, ABoostFreezesIdleRewardsUntilTheyAreCollected) {
    Pass(Minutes(100));
    EXPECT_THAT(IdleAmounts(), ElementsAre(200, 10));
    // Doubles the 200 and 10 gathered so far and stops the growth. The 2000 minutes that follow
    // would fill the rewards, yet the amounts stay at 400 and 20 until they are collected.
    Idle().OnBoostWatchAd();
    Restart(Minutes(2000));
    int updates = 0;
    Idle().Events.IdleRewardChestUpdatedEvent.Subscribe(&Idle(), [&] { ++updates; });
    Step(5);
    EXPECT_EQ(updates, 0);
    EXPECT_THAT(IdleAmounts(), ElementsAre(400, 20));
    Idle().OnRewardCollected();
    Pass(Minutes(3));
    // Three minutes make 6 coins. The second loot would be 0.3, which rounds to nothing, so it is
    // left out instead of shown as 0.
    EXPECT_THAT(IdleAmounts(), ElementsAre(6));
}

TEST_F(TimersTest, OneReminderIsScheduledWhileThePlayerIsAway) {
    // Stands in for the platform's notifications. Ids count up and are not used again, so the id
    // of a reminder also tells how many were sent before it.
    struct : INotificationService {
        std::map<int, DateTime> Scheduled;
        int LastId = 0;

        void RegisterChannel(const NotificationChannel&) override {}
        int Send(const Notification& notification, const NotificationChannel&) override {
            Scheduled[++LastId] = notification.TriggerDate;
            return LastId;
        }
        void Cancel(int id) override { Scheduled.erase(id); }
        void CancelAll() override {}
    } service;
    // Declared after the service it points to, so it is destroyed first. It is optional so that
    // the manager can be replaced once the restart has built another player.
    std::optional<NotificationsManager> notifications(std::in_place, GetPlayer(), &service);
    Pass(Minutes(630));
    AppHub.AppPausedEvent.Raise();
    AppHub.AppPausedEvent.Raise();
    ASSERT_EQ(service.Scheduled.size(), 1);
    // The rewards are full after 720 minutes, 90 from now. The reminder is the second one sent:
    // the second pause took back the first, so they do not pile up.
    EXPECT_NEAR((service.Scheduled[2] - Clock::Now()).TotalMinutes(), 90, 0.1);
    AppHub.AppResumedEvent.Raise();
    EXPECT_THAT(service.Scheduled, IsEmpty());

    AppHub.AppPausedEvent.Raise();
    Restart(Minutes(90));
    // The reminder of the previous run is gone after this. The 90 minutes have filled the rewards,
    // so the next pause has nothing to announce and schedules none.
    notifications.emplace(GetPlayer(), &service);
    EXPECT_THAT(service.Scheduled, IsEmpty());
    AppHub.AppPausedEvent.Raise();
    EXPECT_THAT(service.Scheduled, IsEmpty());
}

TEST_F(TimersTest, DaysAwayEndTheRewardWindowOnce) {
    // Three free heals use up the allowance. The restart then goes to 23:59, one minute before the
    // window ends, so the limit still holds.
    for (int i = 0; i < 3; ++i) Heroes().OnFreeHeal();
    Restart(Minutes(599));
    Step();
    EXPECT_TRUE(Heroes().IsFreeHealLimitReached());

    Restart(DateTime::From(2026, 1, 9, 13, 37) - Clock::Now());
    int resets = 0;
    Window().Events.LevelQuestsRewardsLimitResetEvent.Subscribe(&Window(), [&] { ++resets; });
    Step(5);
    EXPECT_EQ(resets, 1);
    // The windows end at noon and at midnight. From 13:37 to midnight is 10 hours and 23 minutes,
    // or 37,380 seconds. Several windows have ended in between, but they are reported as one
    // reset.
    EXPECT_EQ(Window().GetCooldownSecondRemaining(), 37'380);
    EXPECT_FALSE(Heroes().IsFreeHealLimitReached());
}

TEST_F(TimersTest, DaysAwayFinishEveryCountdownAtOnce) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Open("chestAds"));
        Heroes().OnFreeHeal();
    }
    EXPECT_TRUE(Open("chestDaily"));
    // From 14:00 on the 5th to 15:00 on the 8th. This leaves 9 hours to midnight for the reward
    // window, and 3 more days for the offer, which ends as the 12th begins.
    Restart(TimeSpan::FromDays(3) + Minutes(60));
    int resets = 0;
    Window().Events.LevelQuestsRewardsLimitResetEvent.Subscribe(&Window(), [&] { ++resets; });
    Step(5);

    EXPECT_EQ(Chest("chestAds").OpenedCount(), 0);
    EXPECT_EQ(Chest("chestAds").GetRemainingTimeSec(), 0);
    EXPECT_TRUE(Chest("chestDaily").IsFreeChestReady());
    EXPECT_TRUE(Idle().AreRewardsMaxed());
    EXPECT_EQ(Idle().GetRemainingSecondsToMax(), 0);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Window().GetCooldownSecondRemaining(), 9 * 3600);
    EXPECT_FALSE(Heroes().IsFreeHealLimitReached());
    EXPECT_EQ(OfferedHero(), "heroLora");
    EXPECT_EQ(GetPlayer().SpecialOffers().GetCurrentHeroSpecialOffer()->GetRemainingTimeSec(), (3 * 24 + 9) * 3600);
}

TEST_F(TimersTest, EachHeroIsOfferedForAWeekOnce) {
    const TimeSpan week = TimeSpan::FromDays(7);
    Restart(TimeSpan::FromDays(6));
    EXPECT_EQ(OfferedHero(), "heroLora");
    // At 14:00 on the 11th, the period has 10 hours left until midnight.
    EXPECT_EQ(GetPlayer().SpecialOffers().GetCurrentHeroSpecialOffer()->GetRemainingTimeSec(), 36'000);
    // A new offer waits for the instant after the period's end.
    Pass(Minutes(600) + TimeSpan::FromSeconds(1));
    EXPECT_EQ(OfferedHero(), "heroNash");

    // The purchase does not bring the next hero forward, and a week later there is still no offer.
    // After that each restart finds the next hero, and then none: heroes offered or bought before
    // do not come round again.
    GetPlayer().SpecialOffers().OnOfferPurchased("productSpecialOfferHeroNash");
    Restart();
    Pass(week);
    EXPECT_EQ(OfferedHero(), "");
    for (const char* hero : {"heroAldrich", "heroGimmin", "heroRosie", "heroTheobald", ""}) {
        Restart(week);
        EXPECT_EQ(OfferedHero(), hero);
    }
}

// Each countdown's time left, in seconds, beside its own length.
struct Left {
    const char* Name;
    int Seconds;
    int Length;
};

class ClockChangeTest : public TimersTest {
protected:
    // Every countdown of the game at work: the ad chest, the daily chest, the quests and their refresh, the idle
    // rewards, the heal, the reward window and the weekly offer.
    void StartEverything() {
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(Open("chestAds"));
            Heroes().OnFreeHeal();
        }
        ASSERT_TRUE(Open("chestDaily"));
        NonLevelQuestManager& quests = Quests();
        quests.RefreshQuest(*quests.GetDailyQuests()[0]);
        Hp() = 0;
        Pass(Minutes(2));
    }

    std::vector<Left> TimesLeft() {
        const SpecialOffer* offer = GetPlayer().SpecialOffers().GetCurrentHeroSpecialOffer();
        return {
            {"ad chest", Chest("chestAds").GetRemainingTimeSec(), 1800},
            {"idle rewards", Idle().GetRemainingSecondsToMax(), 720 * 60},
            {"heal", Heroes().AutoHealingManager().GetCooldownSecondRemaining(), 300},
            {"reward window", Window().GetCooldownSecondRemaining(), 12 * 3600},
            {"offer", offer ? offer->GetRemainingTimeSec() : 0, 7 * 86400},
        };
    }

    std::string QuestTimes() {
        return Quests().GetRemainingTimeBeforeNextQuests() + " / " + Quests().GetRemainingTimeBeforeNextRefresh();
    }

    NonLevelQuestManager& Quests() { return GetPlayer().GetNonLevelQuestManager(); }
    int& Hp() { return Heroes().GetHeroData("heroTheobald")->Profile.HP; }

    // A new player at 14:00 on the 5th of January, with another application key if one is given.
    void StartAfresh(const char* appKey = nullptr) {
        OwnSheets[ConfigType::App] = AppSheet(appKey);
        Kill();
        Preferences::DeleteAll();
        ASSERT_TRUE(Preferences::Flush());
        Clock::SkipVirtualTime(DateTime::From(2026, 1, 5, 14) - Clock::Now());
        GetPlayer();
        Step();
    }

    // Completes and claims a daily quest, and gives its id.
    std::string ClaimDaily(size_t index) {
        Quest& quest = *Quests().GetDailyQuests().at(index);
        quest.ForceComplete();
        EXPECT_TRUE(Quests().ClaimQuest(quest));
        return quest.Id();
    }

    // A claimed quest has given way when the day's quests are drawn again.
    bool HasGivenWay(const std::string& claimedId) {
        // The same quest may be drawn again for the new day. It then has an entry, but one that is
        // not claimed, and this counts as given way too.
        const auto entry = Quests().GetDailyProfile(claimedId);
        return !entry || !entry->Claimed;
    }

    // Ends with the game started again at `at` and its timers ticked.
    void RestartAt(DateTime at) {
        Restart(at - Clock::Now());
        Step(5);
    }
};

// A clock set years ahead finishes what there is to finish, once, and no countdown then shows more than its length.
TEST_F(ClockChangeTest, AClockSetYearsAheadFinishesEveryCountdownOnce) {
    // The jump is tried both with the game running and with it closed, since the timers catch up
    // on a different path in each case.
    for (const bool whileRunning : {false, true}) {
        StartAfresh();
        StartEverything();
        const int coins = Balance("lootCoin");
        const TimeSpan years = TimeSpan::FromDays(5 * 365);
        if (whileRunning) {
            Pass(years);
        } else {
            Restart(years);
        }
        Step(5);
        for (const Left& left : TimesLeft()) {
            EXPECT_LE(left.Seconds, left.Length) << left.Name << whileRunning;
            EXPECT_GE(left.Seconds, 0) << left.Name << whileRunning;
        }
        // The whole text has to match and the pattern ends after the slash, so the refresh
        // countdown must be empty, which means that it is over.
        EXPECT_THAT(QuestTimes(), testing::MatchesRegex("(1d|[0-9]+[hms][0-9hms ]*) / ")) << whileRunning;
        // Rewards that became ready wait to be collected; the jump itself pays no coins.
        EXPECT_EQ(Balance("lootCoin"), coins) << whileRunning;
        EXPECT_EQ(Chest("chestAds").OpenedCount(), 0) << whileRunning;
        EXPECT_TRUE(Idle().AreRewardsMaxed()) << whileRunning;
        EXPECT_FALSE(Heroes().IsFreeHealLimitReached()) << whileRunning;
        EXPECT_TRUE(Chest("chestDaily").IsFreeChestReady()) << whileRunning;
    }
}

// When each time of the profile is due again, for something used at 14:00 or soon after on the 5th of January.
struct Due {
    DateTime When;
    // The end of the countdown that the screens show, when it is not `When`.
    std::optional<DateTime> Shown;
};

// One time that the profile keeps: what uses it, whether it pays again, and the countdown that the screens show.
struct KeptTime {
    const char* Name;
    // Does the thing that starts the wait and tells when it is due again. It runs once in a case,
    // and its calls find the player's objects afresh, as PaysAgain and Countdown do after each
    // restart.
    std::function<Due()> Use;
    std::function<bool()> PaysAgain;
    // Left null where the screens show no countdown to compare.
    std::function<std::string()> Countdown = nullptr;
    // Used while the clock is set back, rather than before.
    bool WhileSetBack = false;
    // Runs after the clock is put right and before the checks that follow, to show that another
    // action then does not end the wait early.
    std::function<void()> OncePutRight = nullptr;
    const char* AppKey = nullptr;
};

// To the minute, as the screens show hours.
std::string Text(double seconds) {
    return Utils::Time::SecondToLongString(static_cast<float>(seconds), false);
}

// The clock turned back and then forward again, with the game started at each turn, pays nothing twice: whatever was
// used is due again when it would have been without the turn, and every countdown shows the time to that moment, which
// a clock set back only lengthens.
TEST_F(ClockChangeTest, AClockTurnedBackAndForwardPaysNothingTwice) {
    const auto at = [](int day, int hour, int minute = 0) { return DateTime::From(2026, 1, day, hour, minute); };
    std::string claimed;
    const KeptTime times[] = {
        {"idle rewards",
         [&] {
             // Long enough for the rewards to be full, at 03:00 on the 6th. Collected there, they
             // are available again at 03:02 but full only at 15:00, and the countdown shows the
             // time until full. This is why the two moments differ.
             Pass(TimeSpan::FromHours(13));
             Idle().OnRewardCollected();
             return Due{Clock::Now() + Minutes(2), Clock::Now() + TimeSpan::FromHours(12)};
         },
         [&] { return Idle().AreRewardsAvailable(); }, [&] { return Text(Idle().GetRemainingSecondsToMax()); }},
        {"ad chest",
         [&] {
             Open("chestAds");
             return Due{Clock::Now() + Minutes(30)};
         },
         [&] { return Chest("chestAds").OpenedCount() == 0; },
         [&] { return Text(Chest("chestAds").GetRemainingTimeSec()); }},
        {"daily chest",
         [&] {
             Open("chestDaily");
             return Due{at(6, 0)};
         },
         [&] { return Chest("chestDaily").IsFreeChestReady(); },
         [&] { return Text(Chest("chestDaily").GetRemainingTimeSec()); }},
        {"daily quests",
         [&] {
             claimed = ClaimDaily(0);
             return Due{at(6, 0)};
         },
         [&] { return HasGivenWay(claimed); }, [&] { return Quests().GetRemainingTimeBeforeNextQuests(); }},
        {"daily quest refresh",
         [&] {
             Quests().RefreshQuest(*Quests().GetDailyQuests()[0]);
             return Due{Clock::Now() + Minutes(240) - TimeSpan::FromSeconds(1)};
         },
         [&] { return !Quests().IsUserRefreshTimerActive(); },
         [&] { return Quests().GetRemainingTimeBeforeNextRefresh(); }},
        {"hero healing",
         [&] {
             // Brings the clock to a rest at 14:05 before the points are set to 0, so the next
             // rest, at 14:10, is the one that shows.
             Pass(Minutes(5));
             Hp() = 0;
             return Due{at(5, 14, 10)};
         },
         [&] { return Hp() > 0; }, [&] { return Text(Heroes().AutoHealingManager().GetCooldownSecondRemaining()); }},
        {"level-quest reward window",
         [&] {
             for (int i = 0; i < 3; ++i) Heroes().OnFreeHeal();
             // The window ends at midnight although it lasts 12 hours and the heals came after
             // 14:00: it is tied to the time of day and not to their use.
             return Due{at(6, 0)};
         },
         [&] { return !Heroes().IsFreeHealLimitReached(); },
         [&] { return Text(Window().GetCooldownSecondRemaining()); }},
        {"weekly offer", [&] { return Due{at(12, 0)}; }, [&] { return OfferedHero() != "heroLora"; },
         [&] {
             const SpecialOffer* offer = GetPlayer().SpecialOffers().GetCurrentHeroSpecialOffer();
             return offer ? Text(offer->GetRemainingTimeSec()) : "no offer";
         }},
        {"weekly offer bought",
         [&] {
             GetPlayer().SpecialOffers().OnOfferPurchased("productSpecialOfferHeroLora");
             // Any offer at all before the 12th would count as paying again, since the bought one
             // must not return and the next hero must not come early.
             return Due{at(12, 0)};
         },
         [&] { return !OfferedHero().empty(); }},
        // Used while the clock is set back, the day's chest comes back at the midnight that ends the day it was last
        // opened or came back on, not the day that the clock showed.
        {"daily chest opened while set back",
         [&] {
             Open("chestDaily");
             return Due{at(6, 0)};
         },
         [&] { return Chest("chestDaily").IsFreeChestReady(); },
         [&] { return Text(Chest("chestDaily").GetRemainingTimeSec()); }, true},
        {"idle rewards, with no shortest wait, collected while set back",
         [&] {
             Idle().OnRewardCollected();
             // Twelve hours after 14:00 on the 5th, the moment from which the clock was turned
             // back. The time shown while it was set back does not count, so collecting then gains
             // nothing.
             return Due{at(6, 2)};
         },
         [&] { return Idle().AreRewardsMaxed(); }, [&] { return Text(Idle().GetRemainingSecondsToMax()); }, true,
         nullptr, "IdleRewardWaitTimeMinMinutes|0"},
        // A quest drawn then belongs to the day in progress: claimed, it stays until that day's end, even when the
        // claim of another makes way for the quests whose day is over.
        {"daily quest drawn while set back",
         [&] {
             Quests().RefreshQuest(*Quests().GetDailyQuests()[0]);
             claimed = ClaimDaily(0);
             return Due{at(6, 0)};
         },
         [&] { return HasGivenWay(claimed); }, nullptr, true, [&] { ClaimDaily(1); }},
    };
    for (const KeptTime& time : times) {
        // Turns within the day, to the day before and to the week before, so that the midnight and
        // weekly limits are crossed as well.
        for (const TimeSpan turn : {TimeSpan::FromHours(1), TimeSpan::FromDays(1), TimeSpan::FromDays(7)}) {
            const std::string name = fmt::format("{}, turned by {}h", time.Name, turn.TotalHours());
            StartAfresh(time.AppKey);
            Due due;
            // Called at one of two places below, before the turn or during it. It fills in due,
            // which the checks read by reference, so they must not run before it.
            const auto use = [&] {
                due = time.Use();
                EXPECT_FALSE(time.PaysAgain()) << name << ", just used";
            };
            if (!time.WhileSetBack) use();
            // Half a minute away from the moments counted to, so that a countdown's rounding cannot change a text.
            const auto expectCountdown = [&](const char* when) {
                const DateTime end = due.Shown.value_or(due.When);
                if (time.Countdown) {
                    EXPECT_EQ(time.Countdown(), Text((end - Clock::Now()).TotalSeconds())) << name << when;
                }
            };

            // As an example, the ad chest with a turn of one hour: opened at 14:00, it is due at
            // 14:30. At 13:00:30 the countdown shows the 89.5 minutes to that moment, and at
            // 14:00:30 the remaining 29.5. At 14:29 the opening still counts, and at 14:31 it has
            // come back.
            Restart(TimeSpan{-turn.Ticks});
            Step(5);
            Pass(TimeSpan::FromSeconds(30));
            if (time.WhileSetBack) use();
            EXPECT_FALSE(time.PaysAgain()) << name << ", set back";
            expectCountdown(", set back");
            Restart(turn);
            Step(5);
            if (time.OncePutRight) time.OncePutRight();
            EXPECT_FALSE(time.PaysAgain()) << name << ", put right";
            expectCountdown(", put right");

            // The early check has to come first, because the start a minute late lets the wait
            // end. Together they place the end within two minutes of the expected moment, so a
            // wait made longer by the turn fails just as a shortened one does.
            RestartAt(due.When - Minutes(1));
            EXPECT_FALSE(time.PaysAgain()) << name << ", a minute early";
            RestartAt(due.When + Minutes(1));
            EXPECT_TRUE(time.PaysAgain()) << name << ", a minute late";
        }
    }
}

}  // namespace
}  // namespace pelrook
