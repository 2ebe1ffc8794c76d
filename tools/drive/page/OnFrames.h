// Plays a piece of play in the page, from the browser's own frame callback: each animation frame plays on to the next
// frame of the game to be shown, which the browser then shows. One piece plays at a time: the page sees to that.
#pragma once

#include <functional>
#include <string>

#include "drive/Piece.h"

namespace pelrook::Page {

// The piece is made with the text that it gives the page at its end, through Module.pelrook.driveEnded; if it throws
// instead, the page is given "error: " and what it threw.
void PlayOnFrames(const std::function<Piece(std::string& answer)>& play);

}  // namespace pelrook::Page
