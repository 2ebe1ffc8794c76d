// What the engine asks of the page that it runs in: the page's own script (web/) answers.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"

namespace pelrook {
class InputField;
}

namespace pelrook::Page {

// Has the browser store what the data folder holds now, and then calls back, in a later frame, with whether it did. The
// page tells the player if the browser refuses.
void Persist(std::function<void(bool isStored)> answered = {});

// Asks the browser to keep the page's storage for good, which it may first ask the player about, once a page.
void KeepStorageForGood();

// Shows a message over the game until the player dismisses it.
void ShowMessage(const std::string& message);

// Says that the game has ended, in place of the game.
void ShowEnd();

// Vibrates for so many milliseconds, where the device can.
void Vibrate(int milliseconds);

// A phone raises its keyboard only for a field of the page: while a field of the game has the keys, the page's own
// has the focus, starting from the game's field's text. Called once a frame, with the field or with none.
void KeepKeyboard(const Ref<InputField>& field);

// What was typed into the page's field since the last call: text, with \b for each deletion and \n for Enter.
std::string TakeTyped();

// Whether the page has brought in all of the assets: the game starts with the first screen's, and the rest come while
// it plays.
bool HaveAllAssetsCome();

// Tells the page that the game needs this baked file (by its path in the assets' folder) now, so that it comes
// before the others still to come.
void WantAsset(const std::string& path);

// Says over the game, or no longer, that it waits for the rest of the assets, and how they are coming.
void ShowWaitingForAssets(bool isWaiting);

// Marks the game's first frame on the page's timeline as "pelrook-first-frame", from which its start is measured, and
// has the page show the game in place of its loading line.
void MarkFirstFrame();

// Counts a frame put on the screen, which the page tells its tests: a screen that stays the same over frames shown
// is one that the game is playing, not one that it stands still on.
void CountShownFrame();

// The bytes that the page's scripts hold, after a collection where the browser lets the page ask for one; 0 where the
// browser does not say.
double ScriptHeapBytes();

}  // namespace pelrook::Page
