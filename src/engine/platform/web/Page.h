// What the engine asks of the page that it runs in: the page's own script (web/) answers.
#pragma once

#include <string>

namespace pelrook::Page {

// Has the browser store what the data folder holds now. The page says so if the browser refuses.
void Persist();

// Shows a message over the game until the player dismisses it.
void ShowMessage(const std::string& message);

// Says that the game has ended, in place of the game.
void ShowEnd();

// Vibrates for so many milliseconds, where the device can.
void Vibrate(int milliseconds);

}  // namespace pelrook::Page
