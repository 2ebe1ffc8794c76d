/*
 * Vibrates through one shared pointer to settings that it does not own, so FeelThrough(nullptr)
 * must come before those settings are destroyed.
 */
#include "characters/Haptics.h"

#include "engine/platform/Device.h"
#include "player/account/PlayerSettingsManager.h"

namespace pelrook {
namespace {

const PlayerSettingsManager* followed = nullptr;

}  // namespace

void TapLightly() {
    if (followed && followed->HapticFeedbackEnabled()) Device::Vibrate(Haptic::Light);
}

void FeelThrough(const PlayerSettingsManager* settings) {
    followed = settings;
}

}  // namespace pelrook
