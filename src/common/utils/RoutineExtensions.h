// Delayed actions, and routines that need no owner.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace pelrook {

// A host for routines, with no behaviour of its own.
class EmptyBehaviour : public Component {};

namespace RoutineExtensions {

// Runs whatever becomes of the caller, until the scene is left.
RoutineHandle StartRoutine(Routine routine);

// A delay of 0 or less runs the action before returning. This form also runs when the action's owner is inactive:
//   RoutineExtensions::Execute(0.3f, {this, &Trap::OnLanded});
RoutineHandle Execute(float delay, Action action);

// This form is dropped when the host is deactivated or destroyed.
RoutineHandle Execute(const Ref<Component>& host, float delay, std::function<void()> action);

// At the end of the current frame, once its layout has settled.
void NextFrame(const Ref<Component>& host, std::function<void()> action);

}  // namespace RoutineExtensions
}  // namespace pelrook
