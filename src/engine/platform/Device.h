// What the game knows of the machine it runs on, and what it can ask of it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Enum.h"

namespace pelrook {

PELROOK_ENUM(Haptic, Selection, Light);

// What was asked of the device while there was no window to carry it out.
struct DeviceRequests {
    std::string Clipboard;
    std::vector<std::string> Links;
    std::vector<Haptic> Haptics;
    std::vector<std::string> Messages;
    bool IsFullScreen = false;
    bool IsDataKeptForGood = false;
};

namespace Device {

// Dotted integers, such as "1.0.0".
std::string ApplicationVersion();

std::string Model();
std::string OperatingSystem();

// The English name of the player's language, such as "French"; "English" for one that is not known.
std::string Language();

// Stays the same on one machine; empty when the system has none. It is private: hand out only a digest of it.
std::string MachineId();

std::string Clipboard();
void SetClipboard(const std::string& text);

// Opens an http, https or mailto address in the player's own program. Any other is refused with a warning.
bool OpenLink(const std::string& address);

// A desktop has nothing to vibrate; a phone's browser may.
void Vibrate(Haptic haptic);

// Full screen is granted only to a game started with --fullscreen.
void RequestFullScreen(bool fullScreen);

// A browser may clear a page's storage to make room unless asked to keep it for good, and may ask the player about
// that: the game asks once the player has progress worth keeping. A desktop keeps its files anyway.
void KeepDataForGood();

// For trouble that the game's own screens cannot show: a warning in the log, and a message box if there is a window.
void TellPlayer(const std::string& message);

// For tests and tools.
const DeviceRequests& Requests();

// For the engine.
void Reset();

}  // namespace Device
}  // namespace pelrook
