// The warnings that the game's own rules log on purpose while everything goes as it should. Any other warning in a
// run names content that is wrong (a sheet's row, a stage, a monster, a missing picture or template) or a misuse, and
// counts against the content.
#pragma once

#include <string_view>

namespace pelrook {

bool IsRuleNote(std::string_view warning);

}  // namespace pelrook
