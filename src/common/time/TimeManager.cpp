/*
 * Measures countdowns against a clock and announces their progress. OnCreate starts a routine that
 * walks the registered timers once per frame, raising the ticked event for each and, once its end
 * is reached, the finished event before dropping it. A timer asks its TimeManager for the time, so
 * it must not be used without one.
 */
#include "common/time/TimeManager.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace pelrook {

std::shared_ptr<Timer> Timer::Create(DateTime start, float durationSec, bool isUtc, const TimeManager& clock) {
    auto timer = std::make_shared<Timer>();
    // A negative length counts as 0, so the end is never before the start. The start must come
    // from the clock that isUtc selects, because Now() is compared with this end.
    timer->_endTime = start + TimeSpan::FromSeconds(std::max(durationSec, 0.0f));
    timer->_isUtc = isUtc;
    timer->_timeManager = clock;
    return timer;
}

DateTime Timer::Now() const {
    return _isUtc ? _timeManager->NowUtc() : _timeManager->Now();
}

float Timer::GetRemainingTimeSec() const {
    return std::max(static_cast<float>((_endTime - Now()).TotalSeconds()), 0.0f);
}

DateTime TimeManager::Now() const {
    return Clock::Now();
}

DateTime TimeManager::NowUtc() const {
    return _cloudTime.UtcNow();
}

void TimeManager::Register(const std::shared_ptr<Timer>& timer) {
    if (std::ranges::count(_timers, timer) > 0) {
        return Log::Warning("Trying to register the same timer multiple time...");
    }
    _timers.push_back(timer);
}

void TimeManager::Unregister(const std::shared_ptr<Timer>& timer) {
    // The argument may refer to an element of _timers itself, which erasing would move or reset
    // during the comparison; the copy keeps the value steady.
    std::erase(_timers, std::shared_ptr(timer));
}

void TimeManager::ClearRegistries() {
    if (const int count = Events.TimerFinishedEvent.Count())
        Log::Error("TimeEvents is cleaning up {} registerer", count);
    Events = {};
}

void TimeManager::OnCreate() {
    StartRoutine(TickCR());
}

Routine TimeManager::TickCR() {
    for (;;) {
        Tick();
        co_await EndOfFrame();
    }
}

// Backwards, so that listeners may add and remove timers on the way.
void TimeManager::Tick() {
    for (size_t i = _timers.size(); i-- > 0;) {
        // A listener may have removed several timers, leaving the index past the end. Timers added
        // on the way go to the back and wait for the next frame.
        if (i >= _timers.size() || !_timers[i]) continue;
        // The copy keeps the timer alive through both events, even if a listener unregisters it.
        const std::shared_ptr<Timer> timer = _timers[i];
        // One failing listener must not stop every countdown of the game.
        Log::Guard("Timer", [&] { Events.TimerTickedEvent.Raise(timer); });
        if (!timer->IsFinished()) continue;
        Log::Guard("Timer", [&] { Events.TimerFinishedEvent.Raise(timer); });
        Unregister(timer);
    }
}

}  // namespace pelrook
