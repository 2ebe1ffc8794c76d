// What the processes of pelrook-drive bench measure: a bare window's first frame, and the game's first frame, home
// screen, a crowded fight and a long run of fights, all drawn as the game draws them.
#pragma once

#include <chrono>

#include "drive/BenchFigures.h"
#include "drive/Driver.h"

namespace CLI {
class App;
}

namespace pelrook {

struct BenchPlan {
    int HomeFrames = 600;
    int FightFrames = 3600;
    int Fights = 200;

    // In the run of fights, which would take an hour if each frame were drawn.
    int DrawEvery = 30;
};

// Adds the plan's options to a command line: --home-frames, --fight-frames, --fights and --draw-every.
void DeclareBenchPlan(CLI::App& app, BenchPlan& plan);

using SteadyTime = std::chrono::steady_clock::time_point;

// Opens a context at the screen's size and draws one blank frame in it. Gives the time to that frame from when the
// process was started, the resident set and the device's name.
BenchReport MeasureBareWindow(SteadyTime spawnedAt);

// A late player's game: the first frame, the idle home screen, a fight whose board is kept full, and a run of fights
// on the same stage, with the resident set after some of them. Each frame that it draws is shown (FrameShown), which a
// page does at its next animation frame, and counts in that frame's time.
BenchReport MeasureGame(DriverOptions options, const BenchPlan& plan, SteadyTime spawnedAt);
Piece MeasureGameCR(DriverOptions options, BenchPlan plan, SteadyTime spawnedAt, BenchReport& report);

}  // namespace pelrook
