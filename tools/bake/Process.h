// Runs the programs that do the drawing and the synthesis.
#pragma once

#include <string>
#include <vector>

#include "bake/Error.h"

namespace pelrook::bake {

// Runs a program from the PATH, with no shell, and returns all it printed. Its failure is a fault at `blame`.
std::string RunProgram(std::vector<std::string> arguments, const Location& blame);

}  // namespace pelrook::bake
