/*
 * Opens a hidden SDL window with an OpenGL ES 3.0 context; the destructor and a failed constructor
 * both take them down through Close.
 */
#include "engine/render/gl/OffscreenContext.h"

#include <SDL.h>

#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/GlDevice.h"

namespace pelrook {

OffscreenContext::OffscreenContext() {
    if (!StartOffscreenVideo()) throw GraphicsError(SDL_GetError());

    // SDL applies these attributes when it creates the window and the context, so they are set
    // before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    const glm::ivec2 size(Screen::WindowSize());
    _window = SDL_CreateWindow("", 0, 0, size.x, size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (_window) _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        // The message is copied before Close, whose SDL calls may replace it. Close is called here
        // because a constructor that throws runs no destructor.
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
