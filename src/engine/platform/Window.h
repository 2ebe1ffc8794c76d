// The game's window on the desktop, with the OpenGL ES context that draws into it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct SDL_Window;

namespace pelrook {

struct WindowOptions {
    // In the desktop's units; unset for a size that fits the desktop.
    std::optional<Vec2> Size;
    bool IsFullScreen = false;
};

// Reads a size as the command line gives it, such as "540x960"; none for a size that no window can have.
std::optional<Vec2> ParseWindowSize(const std::string& text);

// Says why the game cannot start in a message box, for a player who started it from a launcher and sees no terminal.
// It needs no window, returns once the box is dismissed, and returns at once when there is no desktop to show it on.
// It first waits for the assets' index, should that still be read ahead, since showing the box forks the process.
void ShowStartFailure(const std::string& message);

// Starts SDL's video for a context that shows nothing of its own, as the driver's, the tests' and the benchmarks': on
// the desktop one that needs no display, in a browser one on the page's canvas. False, with SDL's error, when it
// cannot.
bool StartOffscreenVideo();

class Window {
public:
    // Throws, saying what is missing, when there is no display or no OpenGL ES 3.0.
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Null in tests and tools.
    static Window* Current();

    Vec2 PixelSize() const;

    // From the desktop's units below the top left corner to pixels above the lower left one.
    Vec2 ToPixels(Vec2 point) const;

    // Shows what has been drawn.
    void Present();

    // Has Present wait for the display, unless that would hold the frame rate down.
    void MatchDisplay();

    // The game's own request, granted only to a window opened full screen.
    void RequestFullScreen(bool fullScreen);

    // The player's switch, which is always granted.
    void SwitchFullScreen();
    bool IsFullScreen() const;

    // Returns when the player has dismissed it.
    void ShowMessage(const std::string& message);

private:
    struct Video {
        Video();
        ~Video();
    };

    void SetIcon();

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    void* _context = nullptr;
    bool _mayFillScreen;
};

}  // namespace pelrook
