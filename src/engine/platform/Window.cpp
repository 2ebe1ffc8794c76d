#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/core.h>

#include "engine/core/Strings.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/Page.h"
#endif

namespace pelrook {
namespace {

constexpr const char* Title = "Pelrook";
constexpr int ShortestSide = 90;
constexpr int LongestSide = 8192;

// In hertz; 59.94 may be reported rounded down.
constexpr int SlowestFullRate = 59;

Window* current = nullptr;

// SDL's box on X11 breaks lines only where the text does, so a long reason would run off a narrow screen.
std::string Wrapped(const std::string& text) {
    constexpr size_t Width = 72;
    std::string wrapped;
    size_t column = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string_view word(text.data() + start, end - start);
        if (column > 0) {
            const bool isFull = column + 1 + word.size() > Width;
            wrapped += isFull ? '\n' : ' ';
            column = isFull ? 0 : column + 1;
        }
        wrapped += word;
        column += word.size();
        if (end < text.size() && text[end] == '\n') {
            wrapped += '\n';
            column = 0;
        }
        start = end + 1;
    }
    return wrapped;
}

[[noreturn]] void FailWithoutGl() {
    throw std::runtime_error(fmt::format("Cannot open a window with OpenGL ES 3.0: {}", SDL_GetError()));
}

Vec2 SizeForDesktop() {
    SDL_Rect desktop{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &desktop);
    // The rest is room for the title bar. A height in sixteens makes the width whole, so no bars show.
    const float room =
        std::min(0.9f * static_cast<float>(desktop.h), static_cast<float>(desktop.w) / Screen::WidestAspect);
    const float height = 16 * std::floor(room / 16);
    return {height * Screen::WidestAspect, height};
}

SDL_Window* Open(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    const Vec2 size = options.Size.value_or(SizeForDesktop());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.IsFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    return SDL_CreateWindow(Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, RoundToInt(size.x),
                            RoundToInt(size.y), flags);
}

}  // namespace

std::optional<Vec2> ParseWindowSize(const std::string& text) {
    const std::vector<std::string> sides = Split(ToLower(text), 'x');
    const int width = ParseInt(sides.front()).value_or(0), height = ParseInt(sides.back()).value_or(0);
    if (sides.size() != 2 || std::min(width, height) < ShortestSide || std::max(width, height) > LongestSide) return {};
    return Vec2(width, height);
}

void ShowStartFailure(const std::string& message) {
    // SDL forks to show the box, on X11 and for zenity alike, and the child allocates.
    Resources::FinishReadingAhead();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title, Wrapped(message).c_str(), nullptr);
}

bool StartOffscreenVideo() {
    // Nobody reads this window's events, so SDL must not turn Ctrl-C into one.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifndef __EMSCRIPTEN__
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
#endif
    const bool hasVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
    return hasVideo;
}

Window::Video::Video() {
    SDL_SetHint(SDL_HINT_APP_NAME, Title);
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#ifndef __EMSCRIPTEN__
    // Left to itself, SDL falls back on a driver that shows nothing. SDL_VIDEODRIVER still overrides this.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland,kmsdrm", SDL_HINT_DEFAULT);
#endif
    // Through GLX, a driver that cannot make the context ends the process with an X protocol error; EGL says so and
    // lets the player be told. It also picks an ordinary true-colour visual.
    SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, "1", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(fmt::format("There is no display to open a window on: {}", SDL_GetError()));
    }
}

Window::Video::~Video() {
    SDL_Quit();
}

Window::Window(const WindowOptions& options)
    : _window(Open(options), &SDL_DestroyWindow), _mayFillScreen(options.IsFullScreen) {
    if (!_window) FailWithoutGl();
    SDL_SetWindowMinimumSize(_window.get(), ShortestSide, ShortestSide);
    SetIcon();
    _context = SDL_GL_CreateContext(_window.get());
    if (!_context) FailWithoutGl();
    MatchDisplay();
    current = this;
}

Window::~Window() {
    current = nullptr;
    SDL_GL_DeleteContext(_context);
}

Window* Window::Current() {
    return current;
}

Vec2 Window::PixelSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window.get(), &width, &height);
    return Vec2(width, height);
}

Vec2 Window::ToPixels(Vec2 point) const {
    int width = 1, height = 1;
    SDL_GetWindowSize(_window.get(), &width, &height);
    const Vec2 share = point / Vec2(width, height);
    return Vec2(share.x, 1 - share.y) * PixelSize();
}

void Window::Present() {
    SDL_GL_SwapWindow(_window.get());
}

void Window::MatchDisplay() {
#ifdef __EMSCRIPTEN__
    // The browser paces the page's frames to the display.
    return;
#endif
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(_window.get()), &mode);
    SDL_GL_SetSwapInterval(mode.refresh_rate >= SlowestFullRate ? 1 : 0);
}

void Window::RequestFullScreen(bool fullScreen) {
    if (_mayFillScreen) SDL_SetWindowFullscreen(_window.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SwitchFullScreen() {
    SDL_SetWindowFullscreen(_window.get(), IsFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::IsFullScreen() const {
    return (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::ShowMessage(const std::string& message) {
#ifdef __EMSCRIPTEN__
    return Page::ShowMessage(message);
#endif
    // Given a parent, SDL places the box partly off the screen on X11.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, Title, Wrapped(message).c_str(), nullptr);
}

void Window::SetIcon() {
    const Sprite* sprite = Resources::Load<Sprite>("UI/windowIcon");
    if (SDL_Surface* icon = sprite ? IMG_Load(sprite->File.c_str()) : nullptr) {
        SDL_SetWindowIcon(_window.get(), icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace pelrook
