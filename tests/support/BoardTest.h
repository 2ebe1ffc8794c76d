// The fixture for tests of what happens on the board: a hero at the centre and monsters on chosen cells, made from rows
// that the test writes, with no controller and no shipped balance.
//
//   MonsterConfig row = MonsterRow("frog");
//   row.DodgeRate = 1;
//   Monster& frog = Spawn(row, 2, 6);
//   Strike(frog, 10);
#pragma once

#include <deque>

#include "characters/Hero.h"
#include "characters/IStatusBar.h"
#include "characters/Monster.h"
#include "characters/traps/Trap.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/HeroData.h"
#include "player/heroes/PlayerCardManager.h"
#include "support/EngineTest.h"
#include "support/Tables.h"

namespace pelrook {

// One that only lies in the way, and never goes off.
class IdleTrap : public Trap {
    void ApplyEffect() override {}
    void ForceExpiration() override {}
    void CatchAttacker(Character&, bool) override {}
};

// Stands in for the HUD's bar.
class PlainStatusBar : public IStatusBar {
public:
    int RemainingTurns = 0;

    void Init(Character&, CharacterEvents&, bool) override {}
    void SetRemainingTurnText(int turnCount) override { RemainingTurns = turnCount; }
};

class BoardTest : public EngineTest {
protected:
    // The hero has 100 hit points and a sword.
    BoardTest();

    // 100 hit points and a melee attack of 4; it walks one ring in or out. The id decides its look and its quirks.
    static MonsterConfig MonsterRow(const std::string& id = "mushroom");

    // 10 damage, no critical hits and no push.
    static WeaponConfig WeaponRow(const std::string& id = "weaponSword", AttackType type = AttackType::Melee);

    // Placed, tagged and protected as in a fight. A row's WeaponId is looked up in Configs.
    Monster& Spawn(const MonsterConfig& row, int layer, int column);
    Monster& Spawn(int layer, int column) { return Spawn(MonsterRow(), layer, column); }

    // Replaces the hero. The powers always work: "dodgeRanged", "criticalShort", and "gas" for 30 damage.
    void ReplaceHero(const std::string& id, const std::string& powerId = "");

    // Puts a new weapon in the hero's hand.
    WeaponData& Wield(const WeaponConfig& row);
    void EquipBoost(const std::string& boostId);

    // The hero's blow, aimed at the target, lands at once from the centre. Returns the damage taken.
    int Strike(Entity& target, int damage, int comboCount = 0);

    // One that only lies in the way, and never goes off.
    void LayIdleTrap(int layer, int column);

    // Until every character rests.
    void Settle();

    Cell* At(int layer, int column) { return Grid.GetCell(layer, column); }

    // "ring,column", or "off" without a cell; then " adrift" when it is not drawn there.
    static std::string Place(const Entity& entity);

    const std::shared_ptr<GameConfigs> Configs;
    GridCircle Grid;
    CharacterEvents Events;
    CharacterStatBoost StatBoost;
    HeroEvents HeroHub;
    CardEvents CardHub;
    Ref<Hero> TheHero;

private:
    BoostProfile _boostProfile;
    BoostManager _boosts{_boostProfile};
    std::deque<MonsterConfig> _monsterRows;
    std::deque<WeaponConfig> _weaponRows;
    std::deque<HeroConfig> _heroRows;
    std::deque<WeaponData> _weapons;
    std::deque<HeroData> _heroes;
    std::vector<Ref<Character>> _characters;
};

}  // namespace pelrook
