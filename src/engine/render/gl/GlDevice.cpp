#include "engine/render/gl/GlDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pelrook {
namespace {

constexpr const char* VertexShader = R"(#version 300 es
uniform vec4 view;
layout(location = 0) in vec4 positionAndCoordinates;
layout(location = 1) in vec4 vertexTint;
layout(location = 2) in float vertexShows;
out vec2 coordinates;
out vec4 tint;
flat out float shows;
void main() {
    gl_Position = vec4((positionAndCoordinates.xy - view.xy) * view.zw, 0.0, 1.0);
    coordinates = positionAndCoordinates.zw;
    tint = vertexTint;
    shows = vertexShows;
})";

constexpr const char* FragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 coordinates;
in vec4 tint;
flat in float shows;
out vec4 color;
void main() {
    vec4 shown = texture(picture, coordinates);
    if (shows > 1.5) shown = vec4(clamp(min(coordinates.x, coordinates.y), 0.0, 1.0));
    color = shown * tint;
    if (shows == 1.0) color.rgb = vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11)));
})";

constexpr int IndicesPerQuad = 6;
constexpr int VerticesPerQuad = 4;

// Two bytes an index while they reach, which halves what the driver reads of them.
constexpr size_t MostShortIndexedQuads = 65536 / VerticesPerQuad;

template <typename Index>
void WriteQuadIndices(size_t quadCount) {
    std::vector<Index> indices;
    indices.reserve(quadCount * IndicesPerQuad);
    for (size_t quad = 0; quad < quadCount; ++quad) {
        const auto first = static_cast<Index>(quad * VerticesPerQuad);
        indices.insert(indices.end(), {first, static_cast<Index>(first + 1), static_cast<Index>(first + 2), first,
                                       static_cast<Index>(first + 2), static_cast<Index>(first + 3)});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(Index)), indices.data(),
                 GL_STATIC_DRAW);
}

GLuint BuildProgram() {
    const GLuint program = glCreateProgram();
    for (const auto& [kind, source] :
         {std::pair{GL_VERTEX_SHADER, VertexShader}, {GL_FRAGMENT_SHADER, FragmentShader}}) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        glDeleteShader(shader);
    }
    glLinkProgram(program);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked) return program;
    char problem[512] = "";
    glGetProgramInfoLog(program, sizeof problem, nullptr, problem);
    glDeleteProgram(program);
    throw GraphicsError(std::string("the driver refuses the shaders. ") + problem);
}

// GL takes an offset into the bound buffer in the place of a pointer.
void DescribeAttribute(GLuint location, int floats, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, sizeof(Batch::Vertex),
                          reinterpret_cast<void*>(offset));  // NOLINT(performance-no-int-to-ptr)
}

// A software rasteriser keeps its textures on the heap, aligned, and glibc does not fit a new one into the hole that
// one of the same size has left. Without this the process grows by megabytes with every change of background.
void ReturnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

// The bars show the frame's outer pixels this deep (or the whole frame, when it is narrower), blurred by halving them
// this many times.
constexpr int EdgeBlurLevel = 6;
constexpr int EdgeDepth = 1 << EdgeBlurLevel;

// Rectangles are left, bottom, right and top, in pixels; one of no area copies nothing.
void Blit(GLuint from, GLuint to, glm::ivec4 source, glm::ivec4 target, GLenum filter) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(source.x, source.y, source.z, source.w, target.x, target.y, target.z, target.w,
                      GL_COLOR_BUFFER_BIT, filter);
}

// Makes the framebuffer when there is none yet, and leaves it bound.
GLuint AttachTo(GLuint framebuffer, TextureId texture, int level) {
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
    return framebuffer;
}

void Fill(Color color) {
    glClearColor(color.R, color.G, color.B, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

GlDevice::GlDevice() {
    if (!glGetString(GL_VERSION)) throw GraphicsError("there is no context to draw in");
    GLint largestTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    if (largestTexture < Atlas::LargestSheetSide) throw GraphicsError("the driver's textures are too small");

    ReturnLargeBlocksToTheSystem();
    _program = BuildProgram();
    _viewUniform = glGetUniformLocation(_program, "view");
    glUseProgram(_program);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);

    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    DescribeAttribute(0, 4, offsetof(Batch::Vertex, Position));
    DescribeAttribute(1, 4, offsetof(Batch::Vertex, Tint));
    DescribeAttribute(2, 1, offsetof(Batch::Vertex, Shows));
}

GlDevice::~GlDevice() {
    for (const TextureId texture : {_frame, _edge}) {
        if (texture) Free(texture);
    }
    for (const GLuint framebuffer : {_frameBuffer, _edgeBuffer, _blurBuffer}) glDeleteFramebuffers(1, &framebuffer);
    glDeleteBuffers(1, &_indices);
    glDeleteBuffers(1, &_vertices);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteProgram(_program);
}

TextureId GlDevice::Create(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void GlDevice::Write(TextureId texture, int left, int top, const Bitmap& bitmap) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, left, top, bitmap.Width, bitmap.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                    bitmap.Pixels.data());
}

// Reads through a framebuffer of its own, and leaves the one that is being read, such as a capture's, as it was.
void GlDevice::Copy(TextureId from, TextureId to, std::span<const Move> moves) {
    GLint reading = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from, 0);
    glBindTexture(GL_TEXTURE_2D, to);
    for (const Move& move : moves) {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, move.To.x, move.To.y, move.From.x, move.From.y, move.Size.x, move.Size.y);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
    glDeleteFramebuffers(1, &framebuffer);
}

void GlDevice::Free(TextureId texture) {
    glDeleteTextures(1, &texture);
}

void GlDevice::BeginFrame(const Rect& viewport, Vec2 windowSize, Color background) {
    _corner = glm::ivec2(viewport.Min);
    _size = glm::ivec2(viewport.Size());
    _windowSize = glm::ivec2(windowSize);
    _hasBars = _size != _windowSize;
    if (_hasBars) {
        GLint window = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
        _window = static_cast<GLuint>(window);
        ReserveSurfaces(_size);
        glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    }
    Fill(background);
    const glm::ivec2 corner = _hasBars ? glm::ivec2(0) : _corner;
    glViewport(corner.x, corner.y, _size.x, _size.y);
}

void GlDevice::Draw(const Batch& batch, const Rect& view) {
    ReserveIndices(batch.Quads().size());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.Quads().size() * sizeof(Batch::Quad)),
                 batch.Quads().data(), GL_STREAM_DRAW);
    glUniform4f(_viewUniform, view.Center().x, view.Center().y, 2 / view.Width(), 2 / view.Height());

    // The range of vertices that a run draws spares the driver a pass over its indices to find it.
    const bool isShort = _indexedQuads <= MostShortIndexedQuads;
    const size_t indexSize = isShort ? sizeof(GLushort) : sizeof(GLuint);
    GLuint firstQuad = 0;
    for (const Batch::Run& run : batch.Runs()) {
        glBindTexture(GL_TEXTURE_2D, run.Texture);
        const GLuint endQuad = firstQuad + static_cast<GLuint>(run.QuadCount);
        // The offset into the bound index buffer, in the place of a pointer.
        glDrawRangeElements(
            GL_TRIANGLES, firstQuad * VerticesPerQuad, endQuad * VerticesPerQuad - 1, run.QuadCount * IndicesPerQuad,
            isShort ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
            reinterpret_cast<void*>(firstQuad * IndicesPerQuad * indexSize));  // NOLINT(performance-no-int-to-ptr)
        firstQuad = endQuad;
    }
}

// OpenGL ES copies between two framebuffers only, so the frame comes from a surface of its own.
void GlDevice::EndFrame() {
    if (!_hasBars) return;
    const glm::ivec2 far = _corner + _size;
    Blit(_frameBuffer, _window, {0, 0, _size}, {_corner, far}, GL_NEAREST);
    if (_size.x < _windowSize.x) {
        const int depth = _edgeSize.x;
        FillBar({0, 0, depth, _size.y}, {0, _corner.y, _corner.x, far.y});
        FillBar({_size.x - depth, 0, _size}, {far.x, _corner.y, _windowSize.x, far.y});
    } else {
        const int depth = _edgeSize.y;
        FillBar({0, 0, _size.x, depth}, {_corner.x, 0, far.x, _corner.y});
        FillBar({0, _size.y - depth, _size}, {_corner.x, far.y, far.x, _windowSize.y});
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _window);
    _hasBars = false;
}

Bitmap GlDevice::Capture(int width, int height, const std::function<void()>& draw) {
    const TextureId surface = Create(width, height);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface, 0);

    Bitmap bitmap = Bitmap::Blank(width, height);
    const bool isUsable = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (isUsable) {
        draw();
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.Pixels.data());
    }
    glDeleteFramebuffers(1, &framebuffer);
    Free(surface);
    if (!isUsable) throw GraphicsError("the driver cannot draw a picture of that size");

    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y + 1), &bitmap.At(0, height - 1 - y));
    }
    return bitmap;
}

void GlDevice::Finish() {
    glFinish();
}

std::string GlDevice::Name() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void GlDevice::ClearAndFinish(Color color) {
    Fill(color);
    glFinish();
}

void GlDevice::ReserveIndices(size_t quadCount) {
    if (quadCount <= _indexedQuads) return;
    _indexedQuads = std::bit_ceil(quadCount);
    if (_indexedQuads <= MostShortIndexedQuads) return WriteQuadIndices<GLushort>(_indexedQuads);
    WriteQuadIndices<GLuint>(_indexedQuads);
}

void GlDevice::ReserveSurfaces(glm::ivec2 size) {
    if (size != _frameSize) {
        if (_frame) Free(_frame);
        _frame = Create(size.x, size.y);
        _frameSize = size;
        _frameBuffer = AttachTo(_frameBuffer, _frame, 0);
    }
    const bool isWide = size.x < _windowSize.x;
    const glm::ivec2 edgeSize =
        isWide ? glm::ivec2(std::min(EdgeDepth, size.x), size.y) : glm::ivec2(size.x, std::min(EdgeDepth, size.y));
    if (edgeSize != _edgeSize) {
        if (_edge) Free(_edge);
        // Fewer levels only in a window smaller than any that opens.
        const int longest = std::max(edgeSize.x, edgeSize.y);
        _blurLevel = std::min(EdgeBlurLevel, static_cast<int>(std::bit_width(static_cast<unsigned>(longest))) - 1);
        glGenTextures(1, &_edge);
        glBindTexture(GL_TEXTURE_2D, _edge);
        glTexStorage2D(GL_TEXTURE_2D, _blurLevel + 1, GL_RGBA8, edgeSize.x, edgeSize.y);
        _edgeSize = edgeSize;
        _edgeBuffer = AttachTo(_edgeBuffer, _edge, 0);
        _blurBuffer = AttachTo(_blurBuffer, _edge, _blurLevel);
    }
}

// The edge is blurred by the mipmaps of a surface of its own size, of which a level of one pixel across is stretched
// over the bar. The bar keeps the edge's colours, and none of its outlines.
void GlDevice::FillBar(glm::ivec4 edge, glm::ivec4 bar) {
    Blit(_frameBuffer, _edgeBuffer, edge, {0, 0, _edgeSize}, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, _edge);
    glGenerateMipmap(GL_TEXTURE_2D);
    const glm::ivec2 blurred = glm::max(_edgeSize >> _blurLevel, glm::ivec2(1));
    Blit(_blurBuffer, _window, {0, 0, blurred}, bar, GL_LINEAR);
}

}  // namespace pelrook
