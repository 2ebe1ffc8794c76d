// At most one timer on the game's clock, in local time, and what to do when it runs out.
#pragma once

#include <memory>

#include "engine/core/Callback.h"
#include "engine/core/DateTime.h"

namespace pelrook {

class TimeManager;
class Timer;

class Countdown : public Tracked {
public:
    // It is no longer running by the time `onEnd` is called.
    Countdown(TimeManager& time, Action onEnd);
    ~Countdown() override { Stop(); }

    // Replaces the running timer. One whose end is past ends at the clock's next tick.
    void Start(DateTime start, TimeSpan length);
    void Stop();

    // True until the tick that reports the end, which may be a moment after there is no time left.
    bool IsRunning() const { return _timer != nullptr; }
    bool HasTimeLeft() const;

    // Rounded; 0 when it is not running.
    int SecondsLeft() const;

private:
    void OnTimerFinished(const std::shared_ptr<Timer>& timer);

    Ref<TimeManager> _time;
    Action _onEnd;
    std::shared_ptr<Timer> _timer;
};

// The start of the slot that holds this time, when each day is cut into slots from its midnight.
DateTime StartOfSlot(DateTime time, TimeSpan slotLength);

// A date saved before the clock was set back lies ahead of it, and it stays as it is: what it counts towards comes when
// the clock passes it again, as if the clock had never moved. Brought back to the clock, it would pay the same period a
// second time once the clock is put right.

// 0 when the clock has been set back.
int WholePeriods(TimeSpan elapsed, TimeSpan period);

}  // namespace pelrook
