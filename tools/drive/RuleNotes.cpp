#include "drive/RuleNotes.h"

#include <algorithm>
#include <array>

namespace pelrook {
namespace {

constexpr std::array Notes{
    // The map of a world whose last stage is won turns its hero towards the stage after it, which the path does not
    // have: the lookup warns and the hero faces the map's origin. It comes each time such a map is built.
    "Can't find a proper position for hero",
    // After a fall on a stage past its world's first, the map's figure still stands although the hero died, which the
    // map's animation took for impossible: it notes it and moves the figure to its stage at once.
    "I though it was an impossible PATH",
    // A monster hurt in the monsters' own turn (by a crab's blast, an eel's run or a high note) that is next in line
    // to attack or to cast starts at once, cutting its flinch short, and the cut is noted; so is a spell begun while it
    // flinches, or an attack begun while, stunned, it still reels.
    "StateDamaged is leaving",
    "starting a spell cast while not being in IDLE/CASTING state: StateDamaged",
    "starting an attack while not being in IDLE/ATTACKING/DAMAGED state: StateDamagedStun",
    // A wave whose pattern finds no free cells, because the monsters that the hero let live fill its band, comes
    // without them, which is noted. Play reaches it, not a sheet's mistake: the same wave fits a board kept clear.
    "FindCellsForPattern() wasn't able to find a cell for the monster count requested",
};

}  // namespace

bool IsRuleNote(std::string_view warning) {
    return std::ranges::any_of(Notes, [&](std::string_view note) { return warning.find(note) != warning.npos; });
}

}  // namespace pelrook
