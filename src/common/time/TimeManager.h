// The game's clock, and the countdowns that it ticks at the end of every frame.
#pragma once

#include <memory>
#include <vector>

#include "common/time/CloudTime.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace pelrook {

class TimeManager;

// A countdown to a fixed end. It is not saved: its owner stores the start and builds a new one at the next launch.
class Timer {
public:
    static std::shared_ptr<Timer> Create(DateTime start, float durationSec, bool isUtc, const TimeManager& clock);

    DateTime Now() const;

    // Never below 0. The end is fixed, so a clock set back leaves more than the length to wait.
    float GetRemainingTimeSec() const;
    bool IsFinished() const { return Now() >= _endTime; }

private:
    DateTime _endTime;
    bool _isUtc = false;
    Ref<const TimeManager> _timeManager;
};

// Listeners compare the timer with their own to know whether an event is theirs.
struct TimeEvents {
    Event<const std::shared_ptr<Timer>&> TimerTickedEvent;
    Event<const std::shared_ptr<Timer>&> TimerFinishedEvent;
};

class TimeManager : public Component {
public:
    TimeEvents Events;

    DateTime Now() const;
    DateTime NowUtc() const;

    // The clock shares a registered timer until it has finished.
    void Register(const std::shared_ptr<Timer>& timer);
    void Unregister(const std::shared_ptr<Timer>& timer);

    // Drops the listeners; the timers stay.
    void ClearRegistries();

protected:
    void OnCreate() override;

private:
    Routine TickCR();
    void Tick();

    std::vector<std::shared_ptr<Timer>> _timers;
    CloudTime _cloudTime;
};

}  // namespace pelrook
