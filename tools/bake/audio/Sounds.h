// Bakes the recipes under sounds/ into clips.
#pragma once

#include "bake/Job.h"

namespace pelrook::bake {

void PlanSounds(const Folders& folders, Jobs& jobs);

}  // namespace pelrook::bake
