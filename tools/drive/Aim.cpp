/*
 * Rates a weapon at 72 angles by what it would do to the monsters and hearts under its area, on
 * one scale where wounds, kills and the hero's hit points add up. Rate builds the area and a
 * sorted list of targets once, then lays the area over them at each angle. Best blurs such ratings
 * round the circle by the hand's error, so a broad good stretch can beat a narrow peak.
 */
#include "drive/Aim.h"

#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/loot/LootDropManager.h"
#include "battle/monsters/MonsterManager.h"
#include "characters/Hero.h"
#include "characters/Monster.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponTemplate.h"
#include "common/utils/CollectionUtils.h"
#include "player/heroes/WeaponData.h"
#include "player/quests/Quest.h"
#include "player/rewards/Rewards.h"

namespace pelrook {
namespace {

constexpr float MainQuestWorth = 100;
constexpr float SecondaryQuestWorth = 35;
constexpr float AnyKillWorth = 1.5f;

// Of all the hit points that the hero has left, so each is dearer the fewer they are.
constexpr float LifeWorth = 60;

// Of a monster's worth, what is earned by wounding it; the rest comes with the killing blow.
constexpr float WoundShare = 0.75f;

// A monster may yet be pushed or killed before it walks into a trap.
constexpr float AmbushShare = 0.5f;

constexpr int GasCounterDamage = 20;
constexpr int HighestPayingCombo = 10;

// Even a steady hand keeps clear of an area's very edge.
constexpr float LeastErrorDegrees = 2;

// A weapon's attack area, pointing up.
class Area {
public:
    // A weapon without a template or shape sprite gets no polygons, so it covers nothing.
    explicit Area(const WeaponData& weapon) {
        const WeaponTemplate* look = WeaponTemplate::Load(weapon.Id());
        if (!look || !look->WeaponShapeSprite) return;
        for (const std::vector<Vec2>& points : look->WeaponShapeSprite->Polygons) {
            Outline& polygon = _polygons.emplace_back();
            for (const Vec2 point : points) polygon.Points.push_back(point / CanvasUnitsPerWorldUnit);
            polygon.UpdateBounds();
        }
    }

    // Turning the body back costs less than turning the area.
    bool Covers(Outline body, float degrees) const {
        // The area stays as it is, so the body's points turn the other way, in a copy. Their
        // bounds must be renewed before the overlap test.
        for (Vec2& point : body.Points) point = Rotated(point, -degrees);
        body.UpdateBounds();
        return std::ranges::any_of(_polygons, [&](const Outline& polygon) { return polygon.Overlaps(body); });
    }

private:
    std::vector<Outline> _polygons;
};

// Borrows the monster but copies its outlines. The pointer must not outlive the monster, so a list
// serves for one call of Rate.
struct Quarry {
    const Monster* Subject;
    Outline Body;
    Outline BodyAfterMove;
    float KillWorth;
};

float HitPointWorth(const GameController& game) {
    // With 20 hit points left each is worth 3, with 5 left 12. The floor of 1 avoids dividing by
    // zero.
    return LifeWorth / static_cast<float>(std::max(game.GetHero().HP(), 1));
}

// Adds up the shares of the main quests that still want this monster; a missing, completed or
// unrelated quest adds nothing. The secondary quest's weight rises from 35 to 100 once the main
// quests are done.
float KillWorth(const GameState& state, const Monster& monster) {
    const auto share = [&](const std::shared_ptr<Quest>& quest) {
        return quest && !quest->Completed() && quest->TargetsMonster(monster.Id()) ? 1 / quest->Objective() : 0;
    };
    float worth = AnyKillWorth;
    for (const auto& quest : state.MainQuests()) worth += MainQuestWorth * share(quest);
    return worth +
           (state.AreMainQuestsCompleted() ? MainQuestWorth : SecondaryQuestWorth) * share(state.SecondaryQuest());
}

// Needs a current cell, which FindQuarry checks first. A monster waiting to attack or cast keeps
// its place, as does one with no next cell; otherwise the outline shifts by the way to that cell.
Outline BodyAfterMove(const Monster& monster) {
    Outline body = monster.Visual().Collider().WorldOutline();
    if (monster.IsWaitingToAttack() || monster.IsWaitingToCastSpell()) return body;
    const Cell* next = monster.CurrentCell()->FindCell(monster.CurrentMoveDirections());
    for (Vec2& point : body.Points) point += next ? Vec2(next->ToMapPos()) - monster.GetPositionXY() : Vec2(0);
    return body;
}

// Those that can be hit, in the order in which the hero would take them.
std::vector<Quarry> FindQuarry(const GameController& game) {
    std::vector<Quarry> all;
    for (const Ref<Character>& character : game.Monsters().GetMonsters()) {
        const Ref<Monster> monster = character.As<Monster>();
        if (!monster || monster->IsDead() || !monster->CurrentCell() || monster->IsBombMode()) continue;
        const Collider& body = monster->Visual().Collider();
        if (!body.IsLive()) continue;
        all.push_back({monster.Get(), body.WorldOutline(), BodyAfterMove(*monster), KillWorth(game.State(), *monster)});
    }
    // False sorts before true: monsters without combo protection come first, then those with the
    // fewest hit points, then those not waiting to attack. The order affects the rating, because
    // each blow can raise the combo that the next is rated with. Ties keep the manager's order.
    std::ranges::stable_sort(all, {}, [](const Quarry& each) {
        return std::tuple(each.Subject->HasComboProtection(), each.Subject->HP(), each.Subject->IsWaitingToAttack());
    });
    return all;
}

// Leaves luck out: critical hits and dodges.
float ExpectDamage(const Hero& hero, const WeaponData& weapon, const Monster& monster, int comboCount) {
    if (monster.Blocks(weapon.GetAttackType(), comboCount) || monster.SlipsAway(comboCount)) return 0;
    // A weapon of damage 2 after three blows deals 2 * 4 = 8. From the eleventh blow on the factor
    // stays at 11.
    auto damage = static_cast<float>(weapon.GetDamage() * (std::min(comboCount, HighestPayingCombo) + 1));
    if (hero.IsStun() || hero.IsBlind() || hero.IsElectrocuted()) damage /= 2;
    if (CollectionUtils::Contains(monster.Config().StrongAgainstWeaponIds, weapon.Id())) return damage / 2;
    return CollectionUtils::Contains(monster.Config().WeakAgainstWeaponIds, weapon.Id()) ? damage * 2 : damage;
}

bool SpoilsAttack(const WeaponData& weapon, const Monster& monster) {
    if (weapon.PushBackForce() == 0 || monster.IsStatic()) return false;
    const PushDirection push = weapon.PushBackDirection();
    if (monster.IsRangedAttack()) return push == PushDirection::Left || push == PushDirection::Right;
    return monster.AttackEachRoundCount() == 0 && push == PushDirection::Back;
}

// The hit points that the hero keeps by a blow, or loses by it.
int HitPointsSaved(const WeaponData& weapon, const Monster& monster, float damage) {
    if (damage == 0) {
        return monster.GetProtectionType() == ProtectionType::CombosTrap && weapon.IsMeleeAttack() ? -GasCounterDamage
                                                                                                   : 0;
    }
    const bool kills = damage >= static_cast<float>(monster.HP());
    // Tested before the saved attack, so a killing blow that sets off an explosion on the first
    // layer counts as a loss even if the monster was waiting to attack.
    if (kills && monster.GetAttackType2() == AttackType::Explosion && monster.CurrentCell()->IsFirstLayer()) {
        return -monster.ComputeDamage2();
    }
    return monster.IsWaitingToAttack() && (kills || SpoilsAttack(weapon, monster)) ? monster.ComputeDamage() : 0;
}

float RateBlow(const GameController& game, const WeaponData& weapon, const Quarry& quarry, int comboCount) {
    const Monster& monster = *quarry.Subject;
    const float damage = ExpectDamage(game.GetHero(), weapon, monster, comboCount);
    const auto hp = static_cast<float>(monster.HP());
    // Divided by full health, so that all wounds from there to death add up to 0.75. Taking the
    // last 4 of 10 hit points earns 0.75 * 0.4 + 0.25 = 0.55 of the kill's worth, and damage
    // beyond those 4 adds nothing.
    const float wound = WoundShare * std::min(damage, hp) / static_cast<float>(monster.HPMax());
    return quarry.KillWorth * (wound + (damage >= hp ? 1 - WoundShare : 0)) +
           HitPointWorth(game) * static_cast<float>(HitPointsSaved(weapon, monster, damage));
}

float RateBlows(const GameController& game, const WeaponData& weapon, const Area& area, const std::vector<Quarry>& all,
                float degrees) {
    const bool liesInWait = weapon.IsBombAttack() || weapon.IsChestnutsAttack();
    float worth = 0;
    int comboCount = 0;
    for (const Quarry& quarry : all) {
        if (area.Covers(quarry.Body, degrees)) {
            worth += RateBlow(game, weapon, quarry, comboCount);
            // A trap builds no combo, so each monster under it is rated as a first blow. For other
            // weapons even a blow that does no damage counts.
            if (!IsTrap(weapon.GetAttackType())) ++comboCount;
        } else if (liesInWait && area.Covers(quarry.BodyAfterMove, degrees)) {
            worth += AmbushShare * RateBlow(game, weapon, quarry, 0);
        }
    }
    return worth;
}

float RateHearts(const GameController& game, const Area& area, float degrees) {
    int healing = 0;
    for (const Ref<LootDrop>& item : game.GetLootDropManager().Items()) {
        const RewardLife* heart = item->Prize() ? item->Prize()->As<RewardLife>() : nullptr;
        if (heart && area.Covers(item->GetNode().Get<Collider>()->WorldOutline(), degrees)) {
            healing += heart->HealingAmount;
        }
    }
    const Hero& hero = game.GetHero();
    // Healing past full health is worth nothing: at 18 of 20 hit points, two hearts of 5 count as
    // 2.
    return HitPointWorth(game) * static_cast<float>(std::min(healing, hero.HPMax() - hero.HP()));
}

}  // namespace

Aim::Ratings Aim::Rate(const GameController& game, const WeaponData& weapon) {
    const Area area(weapon);
    const std::vector<Quarry> all = FindQuarry(game);
    Ratings ratings;
    for (int i = 0; i < AngleCount; ++i) {
        const float degrees = static_cast<float>(i) * AngleStep;
        ratings[i] = RateBlows(game, weapon, area, all, degrees) + RateHearts(game, area, degrees);
    }
    return ratings;
}

Aim Aim::Best(const Ratings& ratings, float errorDegrees) {
    // In steps of 5 degrees: an error of 12 degrees gives 2.4, and the least error of 2 gives 0.4.
    const float deviation = std::max(errorDegrees, LeastErrorDegrees) / AngleStep;
    Ratings likelihoods;
    float total = 0;
    for (int off = 0; off < AngleCount; ++off) {
        // Measures the short way round the circle, so offset 71 is one step away, just like offset
        // 1.
        const float distance = static_cast<float>(std::min(off, AngleCount - off)) / deviation;
        total += likelihoods[off] = std::exp(-distance * distance / 2);
    }

    // Ratings can be negative, so starting from 0 could leave no angle chosen.
    Aim best{.Worth = std::numeric_limits<float>::lowest()};
    for (int i = 0; i < AngleCount; ++i) {
        float worth = 0;
        for (int off = 0; off < AngleCount; ++off) worth += ratings[(i + off) % AngleCount] * likelihoods[off] / total;
        if (worth > best.Worth) best = {static_cast<float>(i) * AngleStep, worth};
    }
    return best;
}

}  // namespace pelrook
