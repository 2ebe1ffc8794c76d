// Bakes the ABC tunes under music/ into clips.
#pragma once

#include "bake/Job.h"

namespace pelrook::bake {

void PlanMusic(const Folders& folders, Jobs& jobs);

}  // namespace pelrook::bake
