// Makes the compact set of a baked folder, for a game that is downloaded before it is played: the same index and the
// same files, but each sound as Ogg Vorbis, each picture no larger than a phone shows it, its colours quantised, and
// each font cut to the characters that the game can show.
#pragma once

#include "bake/Job.h"

namespace pelrook::bake {

// The most pixels that a canvas unit of a picture covers on a phone, where the canvas of 1080 x 1920 units fills a
// screen of as many pixels. The interface draws its pictures at their own size or a little larger (up to 1.7 units a
// unit, as an icon that pops), and the fights and the story their characters up to 2.2 times; only sliced panels are
// stretched further, and they keep their texels. A picture keeps no more texels a unit than this, nor more than it had.
constexpr double MostDrawnScale = 2;

// Here `folders.Source` is a baked folder, and `sources` the folders of the game's code, whose texts the compact fonts
// keep the characters of as they keep those of the baked texts (see Fonts.h).
void PlanCompact(const Folders& folders, const std::vector<fs::path>& sources, Jobs& jobs);

}  // namespace pelrook::bake
