// Two kinds of things that must not lie on each other on the screen, such as the bars over the board and the monsters'
// faces, or a banner and a ribbon.
#pragma once

#include <string>

#include "drive/Sight.h"

namespace pelrook::Apart {

// The middle of the picture of each character's pose, where a bar or a sign would hide who it is. A face is told from
// the rest of its character by where it is, not by its look.
inline const Target Faces("faces");

struct Overlap {
    Extent One;
    Extent Other;
};

// Each of the two is a node's name, a text in double quotes, or Faces. Parts of one character may lie on each other,
// and outlines that share a sliver of a few pixels only touch.
std::vector<Overlap> Overlaps(const Target& one, const Target& other);

// Those of the overlaps in which the one is drawn in front of the other.
std::vector<Overlap> InFront(std::vector<Overlap> overlaps);

// What lies on what and where, a pair a line; empty for none.
std::string Describe(const std::vector<Overlap>& overlaps);

}  // namespace pelrook::Apart
