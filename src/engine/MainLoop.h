// Runs the engine in a window, in real time. While the window is hidden or out of focus, the engine is paused and no
// frames pass.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/platform/Window.h"

namespace pelrook {

// Returns after an orderly quit: asked for by the game, by closing the window, or by SIGINT, SIGTERM or SIGHUP.
void RunMainLoop(Engine& engine, Window& window);

// The same, and then closes the window and ends the engine. Where the system calls each frame itself, as a browser
// does, this returns once the frames are set up, and the engine and the window live on with the page.
void RunMainLoop(std::unique_ptr<Engine> engine, std::unique_ptr<Window> window);

// The whole run: opens the engine, then its window, has `start` load the first scene, and runs the main loop. Where the
// system calls each frame itself, a browser gives the page one thread, which has to go back to it every few
// milliseconds: there each of these is a task of its own, the assets' index is read a few milliseconds at a time
// between them, and this returns before the first; what a later step throws is handed to `failed`. Elsewhere they
// follow at once, while the index is read on a thread, and what fails is thrown.
void StartAndRun(EngineOptions engineOptions, WindowOptions windowOptions, std::function<void()> start,
                 std::function<void(const std::exception& error)> failed);

}  // namespace pelrook
