// The contact sheets of the gallery: every sprite of the baked index, every effect, and each world's battle and map.
#pragma once

#include "drive/Driver.h"

namespace pelrook {

// Saves the sheets into the folder, in pictures this many pixels wide (1080 shows them at playing size), and returns
// the number of pictures saved.
int ShootSheets(Driver& driver, const std::filesystem::path& folder, float pictureWidth);

}  // namespace pelrook
