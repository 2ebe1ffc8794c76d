// Plays a recipe's layers into a mono wave. The same recipe always gives the same samples.
#pragma once

#include "bake/audio/Recipe.h"
#include "bake/audio/Wave.h"

namespace pelrook::bake {

Wave Synthesise(const Recipe& recipe);

}  // namespace pelrook::bake
