// Work for a later frame: how a service answers without calling back into the code that asked.
#pragma once

#include "engine/core/Callback.h"

namespace pelrook::MainThread {

// Runs the action at the start of the next frame, in the order of posting, unless its owner is gone by then.
void Post(Action action);

// For the main loop.
void RunPosted();
void Reset();

}  // namespace pelrook::MainThread
