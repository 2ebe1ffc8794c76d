/*
 * Finds pairs of things whose boxes overlap on the screen, and offers the check as a script
 * command that fails with a list of them. Each target is resolved to extents, every pair across
 * the two lists is compared, and what remains can be narrowed to those in front or turned into
 * text.
 */
#include "drive/Apart.h"

#include "characters/visual/CharacterVisual.h"
#include "drive/Script.h"
#include "engine/render/Screen.h"

namespace pelrook::Apart {
namespace {

// Outlines that share less than this, in pixels of a screen 1080 wide, only touch.
constexpr float LeastOverlap = 4;

// The middle third of the picture's width and of its height.
constexpr Vec2 FaceMin{1 / 3.0f};
constexpr Vec2 FaceMax{2 / 3.0f};

// Faces is recognised by its written text and has no nodes of its own: the pose pictures are
// looked up instead, and each box is cut to its middle third.
std::vector<Extent> ExtentsOf(const Target& target) {
    if (target.Written() != Faces.Written()) return Sight::Extents(target);
    std::vector<Extent> faces = Sight::Extents(Target("Poses"));
    for (Extent& face : faces) face.Bounds = {face.Bounds.At(FaceMin), face.Bounds.At(FaceMax)};
    return faces;
}

// A character's own bar may touch its feet, and its sign its head.
bool AreOneCharacter(const Node& one, const Node& other) {
    const Ref<CharacterVisual> character = one.GetInParents<CharacterVisual>();
    // Two nodes outside any character both find null, which would compare as equal, so null is
    // ruled out first.
    return character && character == other.GetInParents<CharacterVisual>();
}

std::string Describe(const Extent& outline) {
    const Rect& box = outline.Bounds;
    // Screen heights count from the bottom and the text from the top: on a screen 1920 high, a box
    // from 100 to 300 reads as 1620 to 1820.
    const float top = Screen::Size().y;
    return fmt::format("{} at {:.0f},{:.0f} to {:.0f},{:.0f}", outline.Subject->Path(), box.Min.x, top - box.Max.y,
                       box.Max.x, top - box.Min.y);
}

}  // namespace

std::vector<Overlap> Overlaps(const Target& one, const Target& other) {
    const std::vector<Extent> ones = ExtentsOf(one);
    const std::vector<Extent> others = ExtentsOf(other);
    // On a screen 540 wide the limit is 2 pixels.
    const float least = LeastOverlap * Screen::Size().x / 1080;
    std::vector<Overlap> overlaps;
    for (const Extent& first : ones) {
        for (const Extent& second : others) {
            if (first.Subject == second.Subject || AreOneCharacter(*first.Subject, *second.Subject)) continue;
            const Vec2 shared = first.Bounds.Intersected(second.Bounds).Size();
            // The narrower side decides, so a long but thin strip of contact is no overlap.
            if (glm::min(shared.x, shared.y) >= least) overlaps.push_back({first, second});
        }
    }
    return overlaps;
}

std::vector<Overlap> InFront(std::vector<Overlap> overlaps) {
    // Pairs of equal depth stay in.
    std::erase_if(overlaps, [](const Overlap& each) { return each.One.Depth < each.Other.Depth; });
    return overlaps;
}

std::string Describe(const std::vector<Overlap>& overlaps) {
    std::string text;
    for (const Overlap& overlap : overlaps) text += Describe(overlap.One) + "\n  on " + Describe(overlap.Other) + "\n";
    return text;
}

namespace {

// Fails when they are not apart, and says where.
Piece ExpectApart(Driver&, Arguments& arguments) {
    const Target one = arguments.TakeTarget();
    const Target other = arguments.TakeTarget();
    // Both targets must be taken before this, or they would count as left over.
    if (arguments.Remaining() > 0) arguments.Fail();
    const std::vector<Overlap> overlaps = Overlaps(one, other);
    if (!overlaps.empty()) {
        throw DriveError(fmt::format("{} and {} lie on each other (pixels from the top left):\n{}", one.Written(),
                                     other.Written(), Describe(overlaps)));
    }
    return {};
}

const Command ApartCommand("apart TARGET TARGET", ExpectApart);

}  // namespace
}  // namespace pelrook::Apart
