// Components that end an object, or act on it, after a while. Their waits go on while the object is inactive.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

// A template may give it a Time, which then counts from the object's creation.
class AutoDestruct : public Component {
public:
    static constexpr float FadeDuration = 0.3f;

    // With a fade, the sprites begin to fade at that time and the object goes once they have.
    void Init(float time, bool fade = false);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Routine DestructCR(float time, bool fade);
    void Fade();

    std::optional<float> _time;
};

// Destroys its object when the clip of its Animator is over.
class AutoDestructAnimator : public Component {
protected:
    void OnEnable() override;

private:
    Routine DestructCR();
};

// An object's one delayed action.
class AutoExecute : public Component {
public:
    // An action that is still pending runs now.
    void Init(float time, Action action);
    void Cancel();

private:
    Routine ExecuteCR(float time);

    Action _toExecute;
    RoutineHandle _executeCR;
};

void ExecuteAfter(NodeOf object, float time, Action action);

}  // namespace pelrook
