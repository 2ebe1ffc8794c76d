/*
 * Puts a hero and monsters straight onto the grid and lets a test strike, move and settle them
 * with no level running. Rows, weapons and hero data go into deques that only grow at the end,
 * which leaves earlier elements in place, so the weapon pointer handed to a hero stays good. The
 * constructor creates the first hero; Spawn and ReplaceHero add to the one character list that
 * Settle waits on.
 */
#include "support/BoardTest.h"

#include <utility>

#include "characters/MonsterProtection.h"
#include "characters/visual/CharacterVisual.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

namespace pelrook {
namespace {

std::string PowerSheet() {
    return FullSheet(ConfigType::Power,
                     {"Id|PowerType|Percent01|AttackType|WeaponRange|ParamInt1",
                      "dodgeRanged|PowerDodge|1|Ranged|Invalid|0", "criticalShort|PowerCriticalAttack|1|None|Short|0",
                      "gas|PowerPoisonGasCounter|1|None|Invalid|30", "cancel|PowerCancelAttack|1|None|Invalid|0"});
}

}  // namespace

PELROOK_COMPONENT(PlainStatusBar);

BoardTest::BoardTest() : Configs(MakeConfigs({{ConfigType::Power, PowerSheet()}})) {
    Random::Seed(1);
    Resources::AddTemplate(IStatusBar::TemplatePath, "<PlainStatusBar><CanvasGroup/></PlainStatusBar>");
    // Must come before ReplaceHero, which takes the address of the last weapon; back() on an empty
    // deque is undefined.
    _weapons.emplace_back(_weaponRows.emplace_back(WeaponRow()), *Configs);
    ReplaceHero(HeroConfigs::DefaultHeroId);

    // A test sees only the warnings that it causes itself.
    TakeWarnings();
}

MonsterConfig BoardTest::MonsterRow(const std::string& id) {
    MonsterConfig row;
    row.Id = id;
    row.Category = MonsterCategory::ToughBalanced;
    row.HP = 100;
    row.Damage = 4;
    row.AttackAttemptCountMax = 1;
    row.MovePatternForward = "Center";
    row.MovePatternBackward = "Back";
    return row;
}

WeaponConfig BoardTest::WeaponRow(const std::string& id, AttackType type) {
    WeaponConfig row;
    row.Id = id;
    row.Damage = 10;
    row.AttackType = type;
    return row;
}

Monster& BoardTest::Spawn(const MonsterConfig& row, int layer, int column) {
    // A WeaponId without a row gives null here, and the monster is then created with no weapon
    // data.
    const WeaponConfig* weaponRow = Configs->Weapons.Get(row.WeaponId);
    auto weapon = weaponRow ? std::make_shared<WeaponData>(*weaponRow, *Configs) : nullptr;
    Monster& monster = *Monster::Create(_monsterRows.emplace_back(row), {}, Events, StatBoost, weapon, false, Grid);
    monster.Visual().HideWeaponShapes();
    // Node, entity and cell are set separately and must agree: Place compares the entity's
    // position with that of its cell.
    monster.GetNode().SetPosition(At(layer, column)->ToMapPos());
    monster.SetPosition(At(layer, column)->ToMapPos());
    monster.SetCurrentCell(At(layer, column));
    monster.SetTag(Character::MonsterTag);
    monster.LookAt(Vec2(0));
    MonsterProtection::Attach(monster);
    _characters.emplace_back(monster);
    return monster;
}

// The new hero holds the weapon added last, so one given by Wield carries over to the next hero.
// The former hero's entry stays in the character list, where Settle passes over empty references.
void BoardTest::ReplaceHero(const std::string& id, const std::string& powerId) {
    if (TheHero) TheHero->GetNode().Destroy();
    HeroConfig& row = _heroRows.emplace_back();
    row.Id = id;
    row.HP = 100;
    row.PowerId = powerId;
    const auto profile = std::make_shared<HeroProfile>(HeroProfile{.Id = id, .HP = row.HP});
    HeroData& data = _heroes.emplace_back(row, profile, Character::Weapons{&_weapons.back()}, HeroHub,
                                          PlayerCardManager::CreateNewProfile(id), *Configs);
    TheHero = Hero::Create(data, Events, CardHub, _boosts, false, Grid);
    TheHero->SetPosition(Vec2(0));
    TheHero->SetTag(Character::HeroTag);
    _characters.emplace_back(TheHero);
}

WeaponData& BoardTest::Wield(const WeaponConfig& row) {
    WeaponData& weapon = _weapons.emplace_back(_weaponRows.emplace_back(row), *Configs);
    TheHero->OnWeaponChanged(weapon, 0);
    return weapon;
}

void BoardTest::EquipBoost(const std::string& boostId) {
    _boosts.Unequip(0);
    _boosts.AddBoost(0, boostId);
    _boosts.Equip(0);
}

// The target is swapped in for this blow and the former one put back, but the combo count stays
// until the next Strike sets it.
int BoardTest::Strike(Entity& target, int damage, int comboCount) {
    TheHero->SetComboCount(comboCount);
    const Ref<Entity> aimedAt = std::exchange(TheHero->CurrentAttackTarget, Ref(&target));
    target.OnIncomingAttack(*TheHero, comboCount);
    const int dealt = target.TakeDamage(TheHero->MakeHit(damage));
    TheHero->CurrentAttackTarget = aimedAt;
    return dealt;
}

void BoardTest::LayIdleTrap(int layer, int column) {
    At(layer, column)->AddTrap(*Node::Create("Trap")->Add<IdleTrap>());
}

// RunUntil tests its condition before it plays a frame, so the Step gives what the test has just
// begun a chance to start. The dead need not be idle, only done with their animation and damage. A
// timeout fails the test but returns only from here, and the test's next line still runs.
void BoardTest::Settle() {
    const auto rests = [](const Ref<Character>& each) {
        return !each || (!each->IsAnimating() &&
                         (each->IsDead() ? !each->IsReceivingDamage : each->IsIdle && !each->HasTargetPos()));
    };
    Step();
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(_characters, rests); }));
}

// On ring 2, column 6 this gives "2,6", and "2,6 adrift" from a distance of 0.01 upwards.
std::string BoardTest::Place(const Entity& entity) {
    const Cell* cell = entity.CurrentCell();
    if (!cell) return "off";
    const bool isThere = glm::distance(entity.GetPositionXY(), Vec2(cell->ToMapPos())) < 0.01f;
    return fmt::format("{},{}{}", cell->Layer, cell->Column, isThere ? "" : " adrift");
}

}  // namespace pelrook
