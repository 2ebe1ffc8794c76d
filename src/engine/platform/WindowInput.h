// Turns the window's mouse and keyboard events into the engine's input.
#pragma once

union SDL_Event;

namespace pelrook {

class Window;

// Ignores every other kind of event.
void QueueInput(const SDL_Event& event, const Window& window);

// F11, or Enter with Alt held, as a desktop's programs have it; a key held down switches once.
bool IsFullScreenSwitch(const SDL_Event& event);

}  // namespace pelrook
