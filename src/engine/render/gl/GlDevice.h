// The OpenGL ES 3.0 objects that put a batch on screen. Its context has to be current for as long as it lives.
#pragma once

#include <functional>
#include <stdexcept>

#include "engine/render/Batch.h"

namespace pelrook {

// The machine cannot draw. The message is meant for the player.
class GraphicsError : public std::runtime_error {
public:
    explicit GraphicsError(const std::string& reason)
        : std::runtime_error("OpenGL ES 3.0 is not available: " + reason) {}
};

class GlDevice final : public TextureStore {
public:
    // Throws GraphicsError.
    GlDevice();
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    TextureId Create(int width, int height) override;
    void Write(TextureId texture, int left, int top, const Bitmap& bitmap) override;
    void Copy(TextureId from, TextureId to, std::span<const Move> moves) override;
    void Free(TextureId texture) override;

    // Starts a frame in the viewport, in pixels, filled with the background. Where the viewport leaves bars in the
    // window, the frame is drawn on a surface of its own until it ends.
    void BeginFrame(const Rect& viewport, Vec2 windowSize, Color background);
    void Draw(const Batch& batch, const Rect& view);
    // Puts the frame in the window, and fills each bar with the frame's edge beside it, blurred and stretched across,
    // so that the bars carry on the colours of the screen.
    void EndFrame();

    // What `draw` puts on a surface of this size, which stands in for the window meanwhile.
    Bitmap Capture(int width, int height, const std::function<void()>& draw);

    void Finish();

    // The device of the current context, as it names itself; empty with no context.
    static std::string Name();

    // Fills the current surface and waits until that is drawn, without making a device: all that a bare window draws.
    static void ClearAndFinish(Color color);

private:
    void ReserveIndices(size_t quadCount);
    void ReserveSurfaces(glm::ivec2 size);
    void FillBar(glm::ivec4 edge, glm::ivec4 bar);

    unsigned _program = 0;
    int _viewUniform = 0;
    unsigned _vertexArray = 0;
    unsigned _vertices = 0;
    unsigned _indices = 0;
    size_t _indexedQuads = 0;

    // The frame's place in the window, and the window's framebuffer, while a frame is drawn beside bars.
    glm::ivec2 _corner{0};
    glm::ivec2 _size{0};
    glm::ivec2 _windowSize{0};
    bool _hasBars = false;
    unsigned _window = 0;

    // The surfaces of a frame with bars and of its edge, kept while the window keeps its shape.
    TextureId _frame = 0;
    unsigned _frameBuffer = 0;
    glm::ivec2 _frameSize{0};
    TextureId _edge = 0;
    unsigned _edgeBuffer = 0;
    unsigned _blurBuffer = 0;
    int _blurLevel = 0;
    glm::ivec2 _edgeSize{0};
};

}  // namespace pelrook
