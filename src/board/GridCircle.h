// The board: six rings of 24 cells round the hero, who stands at the origin on no cell. Columns count clockwise from
// straight up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "engine/core/Event.h"

namespace pelrook {

PELROOK_ENUM(MoveDetailsState, Walkable, Skip, Blocked, Invalid);

struct MoveDetails {
    MoveDetailsState State;
    MoveDirection Direction;

    std::string ToString() const;
};

// No path is reported as interrupted: a mover that is blocked just stays where it is.
enum class PathValidationDetails { None, InteruptedByOccupied };

class GridCircle : public Tracked {
public:
    static constexpr int FirstLayer = 0;
    static constexpr int LastLayer = 5;
    static constexpr int LayerCount = 6;
    static constexpr int CircleCount = LayerCount + 1;
    static constexpr int ColumnCount = 24;
    static constexpr int HalfColumnCount = ColumnCount / 2;
    static constexpr float ColumnAngle = 15;
    static constexpr float CenterPaddingSize = 0.35f;
    static constexpr float CircleSize = 0.45f;
    static constexpr float CenterRadius = 0.8f;
    static constexpr float Radius = 3.5f;

    GridCircle();

    Event<Cell&> CharacterEnteredCellEvent;

    // Null off the board; columns do not wrap here.
    Cell* GetCell(int layer, int column);
    Cell* GetCell(Vec2 mapPos);

    // Null without a cell to start from, and where the step leads off the board.
    static Cell* GetCellFrom(Cell* fromCell, MoveDirection direction);

    // Where the steps before the first Skip lead. A step off the board is left out.
    static Cell* FindCell(Cell* fromCell, const MoveDirections& directions);

    void ForEachCell(const std::function<void(Cell&)>& action);

    // A random one, with both rings included in the band. Null, and a warning, when the band is full.
    Cell* GetFreeCellForSpawn(int minLayer, int maxLayer, const std::vector<Cell*>& excludedCells = {});

    // The cell's centre, at z 0.
    static Vec3 ToMapPos(const Cell& cell);

    // The radius of a boundary circle; 0 is the innermost.
    static float GetCirclePos(int layerPos) { return CenterRadius + static_cast<float>(layerPos) * CircleSize; }

    static Vec2 RotatePointAroundPivot(Vec2 point, Vec2 pivot, float degrees);

    // The drawing depth of everything that stands at this point.
    static float GetPositionZ(Vec2 pos) { return 2 * pos.y - 3; }

    static std::vector<MoveDetails> GetMoveDetails(Cell* fromCell, const MoveDirections& movements);
    static std::vector<std::vector<MoveDetails>> SplitBySkip(const std::vector<MoveDetails>& details);

    // The steps that can be taken. This turn's walk may pass through occupied cells but does not end on one; what
    // follows a Skip is checked when its turn comes.
    static MoveDirections ValidatePath(Cell* fromCell, const MoveDirections& movements,
                                       PathValidationDetails* details = nullptr);

private:
    std::vector<Cell> _cells;
};

// Of length 1, or zero when the points coincide.
Vec2 DirectionBetween(Vec2 from, Vec2 to);

}  // namespace pelrook
