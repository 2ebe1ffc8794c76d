// Runs the engine in a window, in real time. While the window is hidden or out of focus, the engine is paused and no
// frames pass.
#pragma once

#include "engine/Engine.h"
#include "engine/platform/Window.h"

namespace pelrook {

// Returns after an orderly quit: asked for by the game, by closing the window, or by SIGINT, SIGTERM or SIGHUP.
void RunMainLoop(Engine& engine, Window& window);

}  // namespace pelrook
