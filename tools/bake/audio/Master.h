// The last steps that every clip takes: clean ends or a closed loop, its loudness, and its file.
#pragma once

#include <optional>

#include "bake/Job.h"
#include "bake/audio/Wave.h"

namespace pelrook::bake {

// A sound is as loud as its loudest moment; music and loops are judged over a longer stretch.
constexpr double MomentSeconds = 0.1;
constexpr double PassageSeconds = 3;

struct ClipPlan {
    std::string Path;
    Location Where;
    std::string File;  // relative to the output folder
    double Loudness;
    double JudgedOverSeconds;
    std::optional<double> LoopSeconds;
};

// Throws a SourceError when the clip is silent, or would clip at the loudness asked for.
Asset Master(Wave wave, const ClipPlan& plan, const fs::path& out);

// How long the wave lasts without its inaudible end.
size_t AudibleFrames(const Wave& wave);

}  // namespace pelrook::bake
