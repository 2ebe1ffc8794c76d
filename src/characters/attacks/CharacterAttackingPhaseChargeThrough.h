// The attack of a monster that charges straight across the board, through the hero and every monster in its way. A trap
// on its own side stops it; those on the far side expire.
#pragma once

#include "characters/attacks/CharacterAttackingPhase.h"

namespace pelrook {

class IBattlefield;

class CharacterAttackingPhaseChargeThrough : public CharacterAttackingPhase {
public:
    CharacterAttackingPhaseChargeThrough& Init(Character& monster, IBattlefield& battlefield);

    void MoveTowardOpponent() override { StartRoutine(MoveTowardOpponentCR()); }
    void StartAttackEndPhase() override;

private:
    // What lies ahead as the charge begins.
    struct Course {
        Cell* Target = nullptr;
        Entities Bystanders{};
        std::vector<std::string> CrossedTrapGroups{};
        Traps TrapsAtTarget{};
    };

    Routine MoveTowardOpponentCR();
    Routine ChargeCR();
    void SurveyCourse();
    void MoveXY(float posZ) const;
    void BowlOverBystanders();
    void Land();

    Ref<IBattlefield> _battlefield;
    Ref<Entity> _defender;
    Course _course;
    bool _passingThroughHero = false;
};

}  // namespace pelrook
