// The tap that the player feels for a critical hit or an explosion.
#pragma once

namespace pelrook {

// Does nothing when the player has switched haptic feedback off.
void TapLightly();

}  // namespace pelrook
