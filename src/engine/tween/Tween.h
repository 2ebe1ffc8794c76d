// Handles on running animations. Tweens.h makes them; they start by themselves with the next tween step, run on
// inactive objects too, and are dropped with their target. An empty or ended handle ignores every call.
#pragma once

#include <memory>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace pelrook {

class Timeline;

enum class LoopType { Restart, Yoyo, Incremental };

class Tween {
public:
    static constexpr int Forever = -1;

    Tween() = default;

    // Sets the timeline going.
    explicit Tween(std::shared_ptr<Timeline> timeline);

    Tween Eased(Ease ease, float strength = Easing::DefaultStrength, float period = Easing::DefaultPeriod) const;

    // The start value is read when the delay ends.
    Tween Delayed(float seconds) const;
    Tween Looped(int count, LoopType type = LoopType::Restart) const;

    // The end value counts from the start value.
    Tween Relative() const;

    // Ignores the clock's time scale. Inside a sequence, the sequence's pace holds.
    Tween Unscaled() const;
    Tween AtSpeed(float timeScale) const;

    // Each takes an owner and one of its methods or any function, as Callback does.
    Tween OnStart(auto owner, auto function) const { return On(Moment::Start, {owner, std::move(function)}); }
    Tween OnUpdate(auto owner, auto function) const { return On(Moment::Update, {owner, std::move(function)}); }
    Tween OnComplete(auto owner, auto function) const { return OnComplete({owner, std::move(function)}); }
    Tween OnComplete(Action action) const { return On(Moment::Complete, std::move(action)); }

    // Called last however the tween ends, completed or not.
    Tween OnKill(auto owner, auto function) const { return On(Moment::Kill, {owner, std::move(function)}); }

    // False from the moment it completes, its completion callback included, or is killed.
    bool IsRunning() const;

    // With its delay and loops.
    float Duration() const;

    // Jumps to the end, and runs the callbacks on the way before returning. An endless tween just stops.
    void Complete() const;

    // Stops where it is.
    void Kill() const;

    // Puts the start values back and plays from there.
    void Rewind() const;

    // Waits until it has completed or been killed.
    Wait operator co_await() const;

protected:
    friend class Sequence;
    friend class Timeline;

    enum class Moment { Start, Update, Complete, Kill };

    Tween On(Moment moment, Action action) const;

    std::shared_ptr<Timeline> _timeline;
};

// Tweens, pauses and callbacks on one timeline. It may be added to while it runs; an empty one completes.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Starts an empty sequence that ends with its owner; null for none.
    explicit Sequence(const Tracked* owner);

    // After everything so far.
    Sequence Append(const Tween& tween) const;

    // Together with what was appended last.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float seconds, const Tween& tween) const;

    Sequence AppendInterval(float seconds) const;

    // The function belongs to the sequence's owner.
    Sequence AppendCallback(std::function<void()> function) const;
    Sequence InsertCallback(float seconds, std::function<void()> function) const;
};

}  // namespace pelrook
