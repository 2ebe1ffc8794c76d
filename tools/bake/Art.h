// Bakes the SVG files under art/ into one trimmed PNG for each sprite.
#pragma once

#include "bake/Job.h"

namespace pelrook::bake {

void PlanArt(const Folders& folders, Jobs& jobs);

}  // namespace pelrook::bake
