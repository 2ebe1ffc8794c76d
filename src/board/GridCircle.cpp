/*
 * Builds the round board, converts between cells and map positions, and turns lists of move
 * directions into paths. Positions are measured from the board's centre at the origin, with column
 * 0 starting at the positive y axis and columns counted clockwise. ValidatePath() chains the path
 * helpers: directions become checked steps, which are split into turns, trimmed and joined again.
 */
#include "board/GridCircle.h"

#include "common/utils/CollectionUtils.h"
#include "engine/core/Log.h"

namespace pelrook {

std::string MoveDetails::ToString() const {
    return fmt::format("[MoveDetails: {}:{}]", pelrook::ToString(Direction), pelrook::ToString(State));
}

GridCircle::GridCircle() {
    for (int layer = 0; layer < LayerCount; ++layer) {
        // The cells are laid out ring by ring, the order that the index in GetCell() relies on.
        // Each one keeps this grid's address, so a copied or moved grid would hold cells that
        // still point to the old one.
        for (int column = 0; column < ColumnCount; ++column) _cells.emplace_back(*this, layer, column);
    }
}

Cell* GridCircle::GetCell(int layer, int column) {
    // The column needs its own check: on layer 1, column -1 would otherwise give the index of the
    // last cell of layer 0.
    if (layer < 0 || layer >= LayerCount || column < 0 || column >= ColumnCount) return nullptr;
    return &_cells[layer * ColumnCount + column];
}

Cell* GridCircle::GetCell(Vec2 mapPos) {
    const float distance = glm::length(mapPos);
    if (distance >= Radius) return nullptr;
    // Passing x before y measures the angle clockwise from the y axis. It is negative on the left
    // half: if a column spanned 30 degrees, -10 would floor to column -1 and wrap to the last one.
    const int column = Modulo(FloorToInt(ToDegrees(std::atan2(mapPos.x, mapPos.y)) / ColumnAngle), ColumnCount);
    // Inside the centre the quotient is negative and floors to -1 or less, which gives null.
    // Truncation would turn -0.3 into ring 0.
    return GetCell(FloorToInt((distance - CenterRadius) / CircleSize), column);
}

Cell* GridCircle::GetCellFrom(Cell* fromCell, MoveDirection direction) {
    if (!fromCell) return nullptr;
    switch (direction) {
        case MoveDirection::Center: return fromCell->Center();
        case MoveDirection::Back: return fromCell->Back();
        case MoveDirection::Left: return fromCell->Left();
        case MoveDirection::Right: return fromCell->Right();
        case MoveDirection::Skip: return fromCell;
        case MoveDirection::None: break;
    }
    return nullptr;
}

Cell* GridCircle::FindCell(Cell* fromCell, const MoveDirections& directions) {
    for (const MoveDirection direction : directions) {
        if (direction == MoveDirection::Skip) break;
        // A step that leads off the board is ignored and the walk goes on from the same cell: on
        // the outer ring, Back then Left ends on the left neighbour. Occupants are not considered.
        if (Cell* next = GetCellFrom(fromCell, direction)) fromCell = next;
    }
    return fromCell;
}

void GridCircle::ForEachCell(const std::function<void(Cell&)>& action) {
    for (Cell& cell : _cells) action(cell);
}

Cell* GridCircle::GetFreeCellForSpawn(int minLayer, int maxLayer, const std::vector<Cell*>& excludedCells) {
    // Limits beyond the board are pulled to its nearest ring, so a range wholly inside the first
    // ring searches the first ring. A minimum above the maximum matches no cell.
    minLayer = std::clamp(minLayer, FirstLayer, LastLayer);
    maxLayer = std::clamp(maxLayer, FirstLayer, LastLayer);

    std::vector<Cell*> freeCells;
    for (Cell& cell : _cells) {
        if (cell.Layer < minLayer || cell.Layer > maxLayer) continue;
        if (!cell.IsOccupied() && !CollectionUtils::Contains(excludedCells, &cell)) freeCells.push_back(&cell);
    }
    if (freeCells.empty()) {
        Log::Warning("GridCircle.GetFreeCellForSpawn() failed to find a free cell on layer {}", minLayer);
    }
    return CollectionUtils::Pick(freeCells);
}

Vec3 GridCircle::ToMapPos(const Cell& cell) {
    const float radius = GetCirclePos(cell.Layer + 1) - CircleSize / 2;
    // The added half aims at the middle of the column: at 30 degrees each, column 0 lies at 15 and
    // column 2 at 75. The angle is negated below to turn clockwise.
    const float clockwise = (static_cast<float>(cell.Column) + 0.5f) * ColumnAngle;
    return {RotatePointAroundPivot({0, radius}, Vec2(0), -clockwise), 0};
}

Vec2 GridCircle::RotatePointAroundPivot(Vec2 point, Vec2 pivot, float degrees) {
    return pivot + Rotated(point - pivot, degrees);
}

std::vector<MoveDetails> GridCircle::GetMoveDetails(Cell* fromCell, const MoveDirections& movements) {
    std::vector<MoveDetails> details;
    for (const MoveDirection direction : movements) {
        if (direction == MoveDirection::Skip) {
            details.push_back({MoveDetailsState::Skip, direction});
        } else if (Cell* next = GetCellFrom(fromCell, direction)) {
            // The walk continues through occupied cells, only marking them as blocked. Steps that
            // lead off the board are left out of the result.
            details.push_back({next->IsOccupied() ? MoveDetailsState::Blocked : MoveDetailsState::Walkable, direction});
            fromCell = next;
        }
    }
    return details;
}

std::vector<std::vector<MoveDetails>> GridCircle::SplitBySkip(const std::vector<MoveDetails>& details) {
    // Starting with one segment lets a leading Skip leave an empty first turn: Skip, Back gives an
    // empty turn and then Back. A final empty segment is dropped, so Left, Skip gives just Left,
    // and no steps give no segments.
    std::vector<std::vector<MoveDetails>> segments(1);
    for (const MoveDetails& step : details) {
        if (step.Direction == MoveDirection::Skip) {
            segments.emplace_back();
        } else {
            segments.back().push_back(step);
        }
    }
    if (segments.back().empty()) segments.pop_back();
    return segments;
}

MoveDirections GridCircle::ValidatePath(Cell* fromCell, const MoveDirections& movements,
                                        PathValidationDetails* details) {
    if (details) *details = PathValidationDetails::None;
    auto segments = SplitBySkip(GetMoveDetails(fromCell, movements));
    if (segments.empty()) return {};

    // This turn may pass through occupied cells but not end on one, so blocked steps are cut from
    // its end only. Walkable, blocked, blocked leaves one step, while blocked, walkable stays
    // whole.
    std::vector<MoveDetails>& thisTurn = segments.front();
    while (!thisTurn.empty() && thisTurn.back().State == MoveDetailsState::Blocked) thisTurn.pop_back();

    MoveDirections path;
    for (const std::vector<MoveDetails>& segment : segments) {
        // The Skip between turns is put back, even when the first turn is empty, so that later
        // moves don't slip into this turn. The addresses match only because the loop takes
        // segments by reference.
        if (&segment != &thisTurn) path.push_back(MoveDirection::Skip);
        for (const MoveDetails& step : segment) path.push_back(step.Direction);
    }
    return path;
}

Vec2 DirectionBetween(Vec2 from, Vec2 to) {
    const float distance = glm::distance(from, to);
    // Points that nearly coincide give a zero vector instead of a division by about zero. From (0,
    // 0) to (3, 4) the distance is 5 and the result (0.6, 0.8).
    return distance > 1e-5f ? (to - from) / distance : Vec2(0);
}

}  // namespace pelrook
