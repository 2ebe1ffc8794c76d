// Runs the engine in a window, in real time. While the window is hidden or out of focus, the engine is paused and no
// frames pass.
#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/platform/Window.h"

namespace pelrook {

// Returns after an orderly quit: asked for by the game, by closing the window, or by SIGINT, SIGTERM or SIGHUP.
void RunMainLoop(Engine& engine, Window& window);

// The same, and then closes the window and ends the engine. Where the system calls each frame itself, as a browser
// does, this returns once the frames are set up, and the engine and the window live on with the page.
void RunMainLoop(std::unique_ptr<Engine> engine, std::unique_ptr<Window> window);

}  // namespace pelrook
