#include "characters/Haptics.h"

#include "engine/platform/Device.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"
#include "shell/App.h"

namespace pelrook {

void TapLightly() {
    if (App::HasPlayer() && App::Instance().GetPlayer().SettingsManager().HapticFeedbackEnabled()) {
        Device::Vibrate(Haptic::Light);
    }
}

}  // namespace pelrook
