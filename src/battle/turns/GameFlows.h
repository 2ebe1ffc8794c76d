// The scripted sequences of a level. The controller runs each, and a turn state waits for it to finish.
#pragma once

#include <string>

#include "engine/core/Routine.h"

namespace pelrook {

class GameController;

// Plays the intro panel's animation.
Routine IntroGameFlow(GameController& game);

// Celebrates the main quests and announces the bonus turn.
Routine MainQuestCompletedFlow(GameController& game);

// Lets the loot arrive, clears the board and shows victory or defeat.
Routine EndGameFlow(GameController& game);

// Large words over the board.
void ShowBanner(std::string text, float staticDuration = 0);

}  // namespace pelrook
