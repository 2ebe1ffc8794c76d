// What a player sees at this moment: things that are active, on the screen, not clipped away and not faded out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace pelrook {

// A text in double quotes, or else a node's name. The text is the whole of a label, without its markup, in any letter
// case, and with any white space counting as one blank.
class Target {
public:
    Target(std::string written) : _written(std::move(written)) {}
    Target(const char* written) : _written(written) {}

    static Target Text(std::string_view text) { return '"' + std::string(text) + '"'; }

    const std::string& Written() const { return _written; }
    bool IsText() const { return _written.size() >= 2 && _written.front() == '"' && _written.back() == '"'; }

private:
    std::string _written;
};

struct Sighting {
    Ref<Node> Subject;

    // Of a label; empty otherwise.
    std::string Text;

    // The middle of what shows of it, in Screen pixels.
    Vec2 Position{0};

    // What would get a tap there in its place.
    Ref<Node> Cover;
};

// All that shows of one node and what lies below it, or of one label.
struct Extent {
    Ref<Node> Subject;

    // In Screen pixels.
    Rect Bounds;

    // Of its frontmost part: the greater, the nearer the front.
    size_t Depth = 0;
};

// Lists are ordered front first.
namespace Sight {

// A named node is visible when anything on it or below it is.
std::vector<Sighting> Find(const Target& target);
std::vector<Sighting> Texts();

// Ordered by each one's frontmost part.
std::vector<Extent> Extents(const Target& target);

// These two include what is transparent and takes taps all the same.
std::vector<Sighting> FindTappable(const Target& target);
std::vector<Sighting> Controls();

}  // namespace Sight
}  // namespace pelrook
