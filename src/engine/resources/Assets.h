// The baked assets as the index describes them. Their pixels and samples are read when first drawn or played.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace pelrook {

// Lengths are canvas units measured from the pivot, y up.
struct Sprite {
    struct Mark {
        std::string Name;
        Vec2 Position{0};
        float Rotation = 0;
    };

    // Its first path.
    std::string Path;
    std::string File;

    // The whole picture, and the part of it that the file holds once empty margins are trimmed.
    Rect Bounds;
    Rect Content;

    // The left, bottom, right and top borders that do not stretch.
    Vec4 Slice{0};

    std::vector<Mark> Marks;
    std::vector<std::vector<Vec2>> Polygons;

    // Counts from 0, for whoever keeps a table of sprites.
    int Index = 0;

    bool IsSliced() const { return Slice != Vec4(0); }

    const Mark* FindMark(std::string_view name) const {
        const auto found = std::ranges::find(Marks, name, &Mark::Name);
        return found == Marks.end() ? nullptr : &*found;
    }
};

struct AudioClip {
    std::string Path;
    std::string File;
    float Seconds = 0;

    // The last part of the path.
    std::string Name() const { return Path.substr(Path.rfind('/') + 1); }
};

// A font, the table bundle or any other file that is used as it is.
struct DataFile {
    std::string Path;
    std::string File;
};

}  // namespace pelrook
