/*
 * Carries out what each trap does to its victims when it goes off and when its life ends. A bomb
 * strikes once and destroys itself, while a lasting trap notes its victims in _damagedEntities and
 * stays until Hide. ApplyEffect notes a victim before it calls ApplyEffectTo, and IsSpentOn counts
 * on that order. OnStateEnded empties the list, so the same victims can be hurt again in the next
 * state.
 */
#include "characters/traps/Traps.h"

#include "characters/Character.h"
#include "common/utils/CollectionUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "player/events/GameEvents.h"

namespace pelrook {

PELROOK_COMPONENT(Bomb);
PELROOK_COMPONENT(Chestnuts);
PELROOK_COMPONENT(Rock);

void Bomb::CatchAttacker(Character& attacker, bool /*ignorePushBack*/) {
    // Only queues the attacker: ApplyEffect takes the queue when the bomb goes off.
    AddExtraEntityTarget({attacker});
}

void Bomb::ApplyEffect() {
    // The flag is set before anything else, so a second call, say from ForceExpiration while the
    // explosion is under way, returns at once.
    if (std::exchange(_hasExploded, true)) return;
    RemoveFromCell();
    Events().BombExplosionEvent.Raise(*this);

    std::vector<Ref<Character>> victims;
    for (const Cell* cell : GetAffectedCells()) {
        const Ref<Character> victim = VictimOn(*cell);
        if (!victim) continue;
        if (CollectionUtils::Contains(victims, victim)) {
            Log::Warning("{} is trying to affect a char twice: {}", GetNode().Name, victim->ToString());
        }
        victims.push_back(victim);
        Strike(victim, WeaponDamage(), false);
    }
    for (const Ref<Character>& target : TakeExtraTargets()) {
        // Someone who was queued but also stands on one of the cells has been struck above and is
        // left out here.
        if (!CollectionUtils::Contains(victims, target)) Strike(target, WeaponDamage(), false);
    }
    Destroy();
}

void LastingTrap::CatchAttacker(Character& attacker, bool ignorePushBack) {
    Shake();
    // The attacker is not added to _damagedEntities, so this blow does not count towards
    // IsSpentOn.
    ApplyEffectTo(attacker, ignorePushBack);
}

void LastingTrap::ApplyEffect() {
    for (const Cell* cell : GetAffectedCells()) {
        const Ref<Character> victim = VictimOn(*cell);
        if (!victim) continue;
        if (IsSpentOn(victim)) {
            Log::Warning("{} is trying to affect same character more than once: {}", GetNode().Name,
                         victim->ToString());
            continue;
        }
        // Noted first, then hit: the first time the count is 1 and the damage goes through, the
        // second time it is 2 and ApplyEffectTo holds the damage back, and from the third the
        // check above skips the victim.
        _damagedEntities.push_back(victim);
        ApplyEffectTo(victim, false);
    }
    for (const Ref<Character>& target : TakeExtraTargets()) {
        // One entry is enough to be skipped here, so a target just hit on a cell is not hit again
        // as an extra.
        if (!IsExposed(target) || HitCount(target) > 0) continue;
        _damagedEntities.push_back(target);
        ApplyEffectTo(target, false);
    }
    Shake();
}

int LastingTrap::HitCount(const Ref<Character>& target) const {
    return static_cast<int>(std::count(_damagedEntities.begin(), _damagedEntities.end(), target));
}

bool LastingTrap::IsSpentOn(const Ref<Character>& target) const {
    return HitCount(target) >= 2;
}

void LastingTrap::Hide() {
    RaiseHidden();
    HideShadow();
    Tweens::Scale(MovingPivot, 0, 0.22f).OnComplete(this, &Trap::Destroy);
}

void LastingTrap::HideShadow() const {
    if (const Ref<Node> shadow = GetNode().FindChild("Shadow")) shadow->SetActive(false);
}

void Chestnuts::ApplyEffectTo(const Ref<Character>& target, bool ignorePushBack) {
    if (IsSpentOn(target)) return Log::Info("{} Chestnuts damaged cancelled on {}", GetNode().Name, target->ToString());
    Strike(target, WeaponDamage(), ignorePushBack);
}

void Chestnuts::RaiseHidden() {
    Events().ChestnutsHiddenEvent.Raise(*this);
}

void Rock::ApplyEffectTo(const Ref<Character>& target, bool ignorePushBack) {
    // A spent victim still gets its Strike, with 0 damage, where chestnuts leave the Strike out.
    Strike(target, IsSpentOn(target) ? 0 : GetDamage(), ignorePushBack);
}

void Rock::RaiseHidden() {
    Events().RockHiddenEvent.Raise(*this);
}

void Rock::JumpOnBackLayer() {
    constexpr float FlightDuration = 0.25f;
    HideShadow();
    // Undoes DisableDamage, since GetDamage would otherwise give 0 for the landing.
    _canDoDamage = true;

    Node& rock = GetNode();
    const Cell* target = GetAffectedCells().front()->GetCell(GridCircle::LastLayer);
    // Covers the whole way in the flight time: 2 units in 0.25 s make 8 units per second. The
    // steps in fly use unscaled time because the sequence does too.
    const Vec2 velocity = (Vec2(target->ToMapPos()) - Vec2(rock.Position())) / FlightDuration;
    const auto fly = [this, velocity] {
        const Vec2 point = Vec2(MovingPivot->Position()) + velocity * Clock::UnscaledDeltaTime();
        MovingPivot->SetPosition(Vec3(point, GridCircle::GetPositionZ(point) - 0.2f));
    };
    const Vec2 scale = rock.LocalScale();
    const float groundY = rock.Position().y;
    Sequence(this)
        .AppendInterval(_jumpDelay)
        .AppendCallback([this] { Events().RockJumpStartedEvent.Raise(); })
        .Append(Tweens::Scale(rock, scale * Vec2(1.2f, 0.8f), 0.15f))
        .AppendCallback([this, scale] { GetNode().SetLocalScale(scale); })
        .Append(Tweens::MoveY(rock, groundY + 1, FlightDuration / 2).Eased(Ease::OutCirc).OnUpdate(this, fly))
        .Append(Tweens::MoveY(rock, groundY, FlightDuration / 2).Eased(Ease::InCirc).OnUpdate(this, fly))
        .Unscaled()
        .OnComplete(this, [this, target] { OnJumpCompleted(*target); });
}

void Rock::OnJumpCompleted(const Cell& targetCell) {
    // The steps of fly add up frame times and may miss the cell by a little, so the pivot is set
    // on it before the event passes the position on.
    MovingPivot->SetPosition(Vec2(targetCell.ToMapPos()));
    Events().RockJumpEndedEvent.Raise(MovingPivot->Position());
    // This only starts the shrinking. Destroy follows 0.22 s later, so the trap can still strike
    // below.
    Hide();
    const Ref<Character> victim = VictimOn(targetCell);
    // Landing does half damage, so 10 becomes 5, and none to a victim that is already spent.
    Strike(victim, IsSpentOn(victim) ? 0 : RoundToInt(0.5f * static_cast<float>(GetDamage())), true);
}

}  // namespace pelrook
