// What runs behind a Tween handle: delay, loops and callbacks around one pass of something. Only the engine sees it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class ValueTimeline;

class Timeline {
public:
    explicit Timeline(const Tracked* target) : Target(target) {}
    virtual ~Timeline() = default;

    Ref<const Tracked> Target;
    Easing Curve;
    float Delay = 0;
    int Loops = 1;
    LoopType Looping = LoopType::Restart;
    bool IsRelative = false;
    bool IsUnscaled = false;
    float Speed = 1;
    Action Callbacks[4];
    Timeline* Parent = nullptr;

    // Every timeline that is not inside a sequence, oldest first, so that the newest writes last.
    static std::vector<std::shared_ptr<Timeline>>& Roots();

    bool IsRunning() const { return !_isKilled && !_isComplete && !Target.IsDead(); }
    bool IsKilled() const { return _isKilled; }
    bool IsEndless() const { return Loops == Tween::Forever; }
    float Duration() const;

    // Moves on by one frame.
    void Step();

    // Plays forward to this time since the beginning of the delay, with callbacks.
    void PlayTo(double time);

    // Shows the values of this time, silently.
    void ShowAt(double time);

    void Complete();
    void Rewind();
    virtual void Kill();
    void ForgetCallbacks() { std::ranges::fill(Callbacks, Action{}); }
    virtual void ForEachValue(const std::function<void(ValueTimeline&)>& visit) = 0;

protected:
    virtual float PassLength() const = 0;
    virtual void Begin() {}
    virtual void ShowPass(float time, int pass) = 0;
    virtual void PlayPass(float time, int pass) { ShowPass(time, pass); }
    virtual void RewindPass() { ShowPass(0, 0); }

    bool HasBegun() const { return _hasBegun; }
    bool RunsBackwards(int pass) const { return Looping == LoopType::Yoyo && pass % 2 == 1; }

private:
    struct Place {
        int Pass;
        float Time;
        bool IsEnd;
    };

    Place Locate(double time) const;
    void Notify(Tween::Moment moment) const { Callbacks[static_cast<int>(moment)](); }

    double _elapsed = 0;
    int _pass = 0;
    bool _hasBegun = false;
    bool _isComplete = false;
    bool _isKilled = false;
};

// Drives up to four numbers of one target.
class ValueTimeline : public Timeline {
public:
    // The value at an eased share of the way; a straight line when unset.
    using Path = std::function<Vec4(Vec4 from, Vec4 to, float t)>;

    ValueTimeline(const Tracked* target, Vec4 to, float seconds) : Timeline(target), _to(to), _seconds(seconds) {}

    std::function<Vec4()> Get;
    std::function<void(Vec4)> Set;
    Path Route;

    // One bit for each property of the target that it writes; 0 when it does not compete for any.
    unsigned Channels = 0;

    void ForEachValue(const std::function<void(ValueTimeline&)>& visit) override { visit(*this); }

private:
    float PassLength() const override { return _seconds; }
    void Begin() override;
    void ShowPass(float time, int pass) override;
    void RewindPass() override;
    void Write(float t, int pass);
    void OverruleOlderTweens();

    Vec4 _from{0};
    Vec4 _to;
    float _seconds;
    bool _isOverruled = false;
};

class SequenceTimeline : public Timeline {
public:
    using Timeline::Timeline;
    ~SequenceTimeline() override;

    // Where the last appended entry starts.
    float JoinTime = 0;

    void Add(float time, std::shared_ptr<Timeline> child);
    void Extend(float seconds) { _length += seconds; }

    float PassLength() const override { return _length; }
    void Kill() override;
    void ForEachValue(const std::function<void(ValueTimeline&)>& visit) override;

private:
    struct Entry {
        float Time;
        std::shared_ptr<Timeline> Child;
    };

    void ShowPass(float time, int pass) override;
    void PlayPass(float time, int pass) override;
    void RewindPass() override;

    std::vector<Entry> _entries;
    float _length = 0;
};

}  // namespace pelrook
