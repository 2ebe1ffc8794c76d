// In a browser the context that needs no window of the game's own draws on the page's canvas, where what the driver
// plays can be watched.
#include "engine/render/gl/OffscreenContext.h"

#include <SDL.h>

#include "engine/render/Screen.h"
#include "engine/render/gl/GlDevice.h"

namespace pelrook {

OffscreenContext::OffscreenContext() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw GraphicsError(SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const glm::ivec2 size(Screen::WindowSize());
    _window = SDL_CreateWindow("", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL);
    if (_window) _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        const GraphicsError error(SDL_GetError());
        Close();
        throw error;
    }
}

OffscreenContext::~OffscreenContext() {
    Close();
}

void OffscreenContext::Close() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace pelrook
