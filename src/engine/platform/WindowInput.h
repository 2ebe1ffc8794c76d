// Turns the window's mouse and keyboard events into the engine's input.
#pragma once

union SDL_Event;

namespace pelrook {

class Window;

// Ignores every other kind of event.
void QueueInput(const SDL_Event& event, const Window& window);

}  // namespace pelrook
