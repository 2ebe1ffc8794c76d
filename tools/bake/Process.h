// Runs the programs that do the drawing and the synthesis.
#pragma once

#include <string>
#include <vector>

#include "bake/Error.h"

namespace pelrook::bake {

// Runs a program from the PATH, with no shell, and returns all it printed. Its failure is a fault at `blame`.
std::string RunProgram(std::vector<std::string> arguments, const Location& blame);
// The same, for a program whose exit status says more than success or failure: returns that status.
int RunProgramForStatus(std::vector<std::string> arguments, const Location& blame, std::string& printed);

}  // namespace pelrook::bake
