// The tap that the player feels for a critical hit or an explosion.
#pragma once

namespace pelrook {

class PlayerSettingsManager;

// Does nothing when the player has switched haptic feedback off, or when no fight has named the player's settings.
void TapLightly();

// The settings that TapLightly follows, named by the fight while it lasts; null for none.
void FeelThrough(const PlayerSettingsManager* settings);

}  // namespace pelrook
