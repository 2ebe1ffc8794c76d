/*
 * Wraps a timer that is registered with the clock and comes back through the clock's finished
 * event, where it is told from others by its pointer.
 */
#include "player/timed/Countdown.h"

#include "common/time/TimeManager.h"
#include "engine/core/Math.h"

namespace pelrook {

Countdown::Countdown(TimeManager& time, Action onEnd) : _time(time), _onEnd(std::move(onEnd)) {
    time.Events.TimerFinishedEvent.Subscribe(this, &Countdown::OnTimerFinished);
}

void Countdown::Start(DateTime start, TimeSpan length) {
    Stop();
    _timer = Timer::Create(start, static_cast<float>(length.TotalSeconds()), false, *_time);
    _time->Register(_timer);
}

void Countdown::Stop() {
    if (_timer && _time) _time->Unregister(_timer);
    _timer.reset();
}

bool Countdown::HasTimeLeft() const {
    return _timer && !_timer->IsFinished();
}

int Countdown::SecondsLeft() const {
    return _timer ? RoundToInt(_timer->GetRemainingTimeSec()) : 0;
}

void Countdown::OnTimerFinished(const std::shared_ptr<Timer>& timer) {
    if (timer != _timer) return;
    // Cleared before the callback runs, since the callback may call Start and a later reset would
    // drop the new timer.
    _timer.reset();
    _onEnd();
}

DateTime StartOfSlot(DateTime time, TimeSpan slotLength) {
    // With slots of 8 hours, 13:30 is 5:30 into its slot, so the result is 08:00.
    return time - TimeSpan{time.TimeOfDay().Ticks % slotLength.Ticks};
}

int WholePeriods(TimeSpan elapsed, TimeSpan period) {
    // Cut to whole periods: 150 minutes hold 2 periods of 60. `period` must not be zero.
    return static_cast<int>(std::clamp<int64_t>(elapsed.Ticks / period.Ticks, 0, INT_MAX));
}

}  // namespace pelrook
