/*
 * Checks timers, backend time and duration texts against a virtual clock, so that an hour passes
 * by a skip instead of a wait. After a skip the timer test steps the engine once and then reads
 * what its listener noted. The duration texts need no engine and run without the fixture.
 */
#include "common/time/TimeManager.h"

#include "common/time/TimeUtils.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "support/Journal.h"

namespace pelrook {
namespace {

using TimeManagerTest = EngineTest;

TEST_F(TimeManagerTest, TimersFinishOnceNewestFirstAndListenersMayReplaceThem) {
    const Ref<TimeManager> clock = Node::Create("Clock")->Add<TimeManager>();
    const auto start = [&](float seconds) {
        auto timer = Timer::Create(clock->Now(), seconds, false, *clock);
        clock->Register(timer);
        return timer;
    };
    Journal journal;
    std::shared_ptr<Timer> older = start(60);
    std::shared_ptr<Timer> newer = start(90);
    clock->Events.TimerFinishedEvent.Subscribe(nullptr, [&](const std::shared_ptr<Timer>& timer) {
        journal.Note(timer == older ? "older" : "newer");
        // Registering from inside the listener must not disturb the round in progress: the
        // zero-second replacement comes up in the following step, so the last check finds a single
        // "older".
        if (timer == older) older = start(0);
    });
    RunFor(1);
    EXPECT_NEAR(older->GetRemainingTimeSec(), 59, 0.01f);

    Clock::SkipVirtualTime(TimeSpan::FromHours(1));
    Step();
    EXPECT_EQ(journal.Take(), "newer older");
    EXPECT_EQ(newer->GetRemainingTimeSec(), 0);
    Step();
    EXPECT_EQ(journal.Take(), "older");
}

TEST_F(TimeManagerTest, TheBackendsTimeRunsOnFromWhatItWasTold) {
    const CloudTime time = CloudTime::FromJson(R"({"time": 86400500})").value();
    Clock::SkipVirtualTime(TimeSpan::FromHours(1));
    // 86400500 ms is one day and half a second after the start of 1970, and the skipped hour
    // counts on top.
    EXPECT_EQ(time.UtcNow(), DateTime::From(1970, 1, 2, 1) + TimeSpan::FromSeconds(0.5));
    for (const char* text : {"", "[]", R"({"time": "noon"})"}) EXPECT_FALSE(CloudTime::FromJson(text)) << text;
}

TEST(TimeUtils, DurationTexts) {
    // At most two units are shown and the rest is cut, so 7199 loses its 59 seconds. Seconds on
    // their own are rounded without a carry: 59.6 gives "60s", not a minute.
    const std::pair<float, const char*> cases[] = {{5, "05s"},       {59.6f, "60s"}, {90, "1m 30s"},    {3600, "1h"},
                                                   {7199, "1h 59m"}, {86400, "1d"},  {172799, "1d 23h"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Utils::Time::SecondToLongString(seconds, true), text);
    EXPECT_EQ(Utils::Time::SecondToLongString(90, false), "1m");
}

}  // namespace
}  // namespace pelrook
