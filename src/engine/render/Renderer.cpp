#include "engine/render/Renderer.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace pelrook {
namespace {

constexpr float PreloadMillisecondsPerFrame = 4;

Renderer* current = nullptr;

// Measures work, so it must not follow the game's clock, which may be virtual.
class Stopwatch {
public:
    float Milliseconds() const {
        return std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - _start).count();
    }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace

Renderer::Renderer() {
    current = this;
}

Renderer::~Renderer() {
    if (current == this) current = nullptr;
}

void Renderer::Render() {
    const Ref<Camera> camera = Camera::Main();
    const Rect view = Camera::View();
    const float pixelsPerWorldUnit = Screen::Size().y / view.Height();

    _atlas.SetScreenDetail(pixelsPerWorldUnit / CanvasUnitsPerWorldUnit);
    // Textures are written before anything is drawn with them, or the driver would have to wait for that drawing.
    LoadAhead(pixelsPerWorldUnit);
    const Stopwatch stopwatch;
    _batch.Clear();
    if (camera) BuildBatch(view, pixelsPerWorldUnit);
    const float milliseconds = stopwatch.Milliseconds();

    _device.Clear(Screen::Viewport(), Screen::WindowSize(), camera ? camera->Background : Color::Black);
    _device.Draw(_batch, view);
    _atlas.EndFrame();
    _stats = {static_cast<int>(_batch.Runs().size()), static_cast<int>(_batch.Quads().size()), milliseconds,
              _atlas.TextureBytes()};
}

Bitmap Renderer::Capture() {
    const glm::ivec2 size(Screen::WindowSize());
    return _device.Capture(size.x, size.y, [this] { Render(); });
}

void Renderer::Preload(const Sprite* sprite) {
    if (current && sprite && std::ranges::count(current->_preloads, sprite) == 0) current->_preloads.push_back(sprite);
}

void Renderer::BuildBatch(const Rect& view, float pixelsPerWorldUnit) {
    Painter painter(_atlas, _batch, view, pixelsPerWorldUnit);
    for (const DrawOrder::Entry& entry : _order.Collect()) Log::Guard("Draw", [&] { painter.Draw(entry); });
}

void Renderer::LoadAhead(float pixelsPerWorldUnit) {
    const Stopwatch stopwatch;
    for (; !_preloads.empty() && stopwatch.Milliseconds() < PreloadMillisecondsPerFrame; _preloads.pop_front()) {
        const Sprite& sprite = *_preloads.front();
        const Vec2 pixels = sprite.Content.Size() * (pixelsPerWorldUnit / CanvasUnitsPerWorldUnit);
        _atlas.Find(sprite, pixels.x * pixels.y);
    }
}

}  // namespace pelrook
