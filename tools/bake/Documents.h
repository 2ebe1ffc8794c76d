// The assets that reach the game as they were written, once checked: templates, settings, tables and fonts.
#pragma once

#include "bake/Job.h"

namespace pelrook::bake {

void PlanTemplates(const Folders& folders, Jobs& jobs);
void PlanSettings(const Folders& folders, Jobs& jobs);
void PlanTables(const Folders& folders, Jobs& jobs);
void PlanFonts(const Folders& folders, Jobs& jobs);

}  // namespace pelrook::bake
