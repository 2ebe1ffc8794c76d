// Chooses the cells on which a group of monsters appears.
#pragma once

#include <optional>
#include <vector>

#include "data/LevelConfigs.h"

namespace pelrook {

class Cell;
class GridCircle;

// Random may use both ends of the band; a shape starts on a ring below its upper end, or on the only one.
struct RingBand {
    int MinLayer = 0;
    int MaxLayer = 0;
};

// In the order of spawning. Random gives as many as it finds, a shape all of its cells or none. A triangle or a square
// of the wrong number of monsters warns and gives no list at all. Only a wall heeds `forceNoSpaces`.
std::optional<std::vector<Cell*>> FindCellsForPattern(GridCircle& grid, SpawnPattern pattern, int monsterCount,
                                                      RingBand band, bool forceNoSpaces = false);

}  // namespace pelrook
