// The attacks of the monsters that come down on their target from above the screen. They keep their cell meanwhile.
#pragma once

#include <optional>

#include "characters/attacks/CharacterAttackingPhase.h"
#include "engine/core/Color.h"

namespace pelrook {

class TrailRendererLine;

class CharacterAttackingPhaseDrop : public CharacterAttackingPhase {
public:
    void MoveTowardOpponent() override { StartRoutine(MoveTowardOpponentCR()); }
    void MoveBackToPosition() override { StartRoutine(MoveBackToPositionCR()); }

protected:
    virtual Routine MoveTowardOpponentCR() = 0;
    virtual Routine MoveBackToPositionCR() = 0;

    // Puts the attacker out of sight above its target, and returns the point of the ground under it.
    Vec2 HoverOverTarget() const;

    // Straight up or down.
    Tween MoveToHeight(float y, float seconds) const;

    // Returns the damage dealt.
    int StrikeFromAbove();

    Ref<Entity> _defender;
};

class CharacterAttackingPhaseSpider : public CharacterAttackingPhaseDrop {
public:
    void StartAttackEndPhase() override;

protected:
    Routine MoveTowardOpponentCR() override;
    Routine MoveBackToPositionCR() override;

private:
    Ref<TrailRendererLine> _webLine;
    Vec2 _originLocalScale{1};
};

// Its ink blinds.
class CharacterAttackingPhaseSquid : public CharacterAttackingPhaseDrop {
public:
    void StartAttackEndPhase() override;

protected:
    Routine MoveTowardOpponentCR() override;
    Routine MoveBackToPositionCR() override;

private:
    // Set when the ink did not blind: no status will end and wash it off.
    std::optional<Color> _tintToRestore;
};

}  // namespace pelrook
