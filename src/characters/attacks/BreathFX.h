// One breath of fire, ice or blue flame. It walks from cell to cell and hurts whoever stands there: inward, through the
// hero and out on the far side, or along the ring when the attacker has been turned.
#pragma once

#include <string>

#include "board/Entity.h"
#include "data/MonsterConfigs.h"

namespace pelrook {

class Character;
struct CharacterEvents;

class BreathFX : public Component {
public:
    static constexpr const char* FlamesPath = "GameFX/FXFlames";

    // It begins at once, and destroys itself.
    static Ref<BreathFX> Create(Character& attacker, int damage, const Ref<Entity>& target, std::string fxPath,
                                AttackAreaType areaType, CharacterEvents& characterEvents,
                                PushDirection breathDirection);

    static void FreezeTarget(const Ref<Character>& character);

private:
    Routine BreathAreaCR();

    // That many steps from the attacker; null at the centre.
    const Cell* CellAt(const Cell& start, int distance) const;
    Routine CrossCellCR(const Cell* cell, int step);
    Routine ReachTargetCR(const Cell* lastCell, int step);
    void ShowEffect(Vec2 position, int step) const;
    void Strike(const Ref<Entity>& entity) const;

    Ref<Character> _attacker;
    Ref<Entity> _defender;
    Ref<CharacterEvents> _events;
    int _damage = 0;
    std::string _fxPath;
    AttackAreaType _areaType = AttackAreaType::None;
    PushDirection _breathDirection = PushDirection::Center;
};

}  // namespace pelrook
