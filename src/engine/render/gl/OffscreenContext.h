// A drawing context that needs no display, for the driver, tests and benchmarks; in a browser it draws on the page's
// canvas, which shows it. It is current while it lives, so make it before the Renderer.
#pragma once

struct SDL_Window;

namespace pelrook {

class OffscreenContext {
public:
    // Renderer::Render draws on a surface of the screen's window size as it is now; screenshots can have any size.
    // Throws GraphicsError.
    OffscreenContext();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

private:
    void Close();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace pelrook
