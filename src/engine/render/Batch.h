// One frame's quads in drawing order. Clipping and lighting are done to the vertices, so only a change of texture
// starts a new draw call.
#pragma once

#include <array>
#include <vector>

#include "engine/render/Lights.h"
#include "engine/render/textures/Atlas.h"

namespace pelrook {

class Batch {
public:
    // What a quad shows. A band shows no picture: its coordinates are its distances from its two long sides in pixels,
    // and it fades out over the pixel inside each, so that a smooth edge costs no quads of its own.
    static constexpr float Picture = 0;
    static constexpr float GreyPicture = 1;
    static constexpr float Band = 2;

    struct Vertex {
        Vec2 Position;  // In the world.
        Vec2 Coordinates;
        Vec4 Tint;  // Premultiplied.
        float Shows;
    };

    // The corners go round.
    using Quad = std::array<Vertex, 4>;

    struct Run {
        TextureId Texture;
        int QuadCount;
    };

    void Clear();

    void Add(const Quad& quad, TextureId texture, const Rect& clip);
    void AddLit(Quad quad, TextureId texture, const Rect& clip, const Lighting& lighting);

    const std::vector<Quad>& Quads() const { return _quads; }
    const std::vector<Run>& Runs() const { return _runs; }

private:
    void Append(const Quad& quad, TextureId texture);

    std::vector<Quad> _quads;
    std::vector<Run> _runs;
};

}  // namespace pelrook
