// The contact sheets of the gallery: every sprite of the baked index, every effect, and each world's battle and map.
#pragma once

#include "drive/Driver.h"

namespace pelrook {

// The two ends of the screens' shapes that the game fills, as heights to a width of 9. The gallery shows each screen
// and world at both.
inline constexpr int ScreenShapes[] = {16, 21};

// Saves the sheets into the folder, in pictures this many pixels wide (1080 shows them at playing size), and returns
// the number of pictures saved.
int ShootSheets(Driver& driver, const std::filesystem::path& folder, float pictureWidth);

}  // namespace pelrook
