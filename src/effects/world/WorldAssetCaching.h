// Loads a world's effects and monsters before its level starts, so that their first showing does not stall the fight.
#pragma once

#include <string_view>

namespace pelrook::WorldAssetCaching {

// Warns of whatever is missing, and goes on.
void PreloadAssets(std::string_view worldId);

}  // namespace pelrook::WorldAssetCaching
