/*
 * Runs contact attacks from the approach to the conclusion. For the two draining monsters the
 * approach leads to the end phase, where Drain strikes and schedules the return, and the return
 * heals by the damage kept from that strike. The eye pulses, then stares its target into stone. A
 * sacrifice strikes, applies its side effect if it hurt someone, and dies whatever the outcome.
 */
#include "characters/attacks/ContactPhases.h"

#include "characters/Character.h"
#include "characters/IStatusBar.h"
#include "characters/visual/CharacterVisual.h"
#include "common/utils/RoutineExtensions.h"
#include "engine/tween/Tweens.h"

namespace pelrook {
namespace {

// Through two distortions and back to the present scale.
void Wobble(Node& pivot, Vec2 first, Vec2 second, float stepDuration, float settleDuration) {
    // Both factors apply to the scale read here, not to each other. From scale 1, factors (0.7,
    // 1.1) and (1.3, 1) give exactly those two scales and then 1 again. The pivot must be at its
    // proper scale when this is called, because that is what it settles on.
    const Vec2 scale = pivot.LocalScale();
    Sequence(&pivot)
        .Append(Tweens::Scale(pivot, scale * first, stepDuration))
        .Append(Tweens::Scale(pivot, scale * second, stepDuration))
        .Append(Tweens::Scale(pivot, scale, settleDuration));
}

}  // namespace

// ---- The leech and the toad

void CharacterAttackingPhaseDrain::MoveTowardOpponent() {
    if (!_character->CurrentCellAttackTarget) {
        // Kept before the routine starts, so that ReappearAndHeal can put it back whatever the
        // wobbles have done to the pivot since.
        _originLocalScale = _character->Pivot().LocalScale();
        _defender = _character->CurrentAttackTarget;
        StartRoutine(MoveTowardOpponentCR());
        return;
    }
    // Aimed at a cell, the attack ends here: no routine starts, nothing is struck and the finish
    // is reported without a defender.
    _character->SetMovingBackward();
    _character->ResetAttackAttemptCount();
    _character->PlayAnim(AnimationState::Idle);
    _character->OnAttackFinished(nullptr);
}

bool CharacterAttackingPhaseDrain::Drain(float lingerDuration) {
    _character->PlayAnim(_character->GetAttackAnimation());
    RaiseAttackThrown(_defender);
    _damageDealt = Strike(_defender);
    _character->SetMovingBackward();
    _character->ResetAttackAttemptCount();
    // The return is only scheduled, so Drain comes back at once and the caller can play its wobble
    // or raise its event during the wait. A blow that dealt nothing waits 0.25 seconds, whatever
    // linger was asked for.
    RoutineExtensions::Execute(this, _damageDealt > 0 ? lingerDuration : 0.25f, [this] { MoveBackToPosition(); });
    return _damageDealt > 0;
}

void CharacterAttackingPhaseDrain::ReappearAndHeal() {
    _character->PlayAnim(AnimationState::Idle);
    _character->SetPosition(_character->HomePosition());
    // The scale has to be restored before Wobble reads it, or the wobble would settle on the wrong
    // one.
    _character->Pivot().SetLocalScale(_originLocalScale);
    Wobble(_character->Pivot(), {1.2f, 0.7f}, {0.8f, 1.2f}, 0.15f, 0.15f);
    _character->Heal(_damageDealt);
}

Routine CharacterAttackingPhaseLeech::MoveTowardOpponentCR() {
    co_await Seconds(0.25f);
    HideMarkers();
    // The board's own depth for this point puts it in front of the hero.
    _character->SetPosition({0, -0.1f});
    StartAttackEndPhase();
}

void CharacterAttackingPhaseLeech::StartAttackEndPhase() {
    _character->Events().SippedEvent.Raise();
    // The wobble takes 0.12 + 0.12 + 0.1 = 0.34 seconds, so it is over well within the one-second
    // linger and does not run into the one on the home cell.
    if (Drain(1)) Wobble(_character->Pivot(), {0.7f, 1.1f}, {1.3f, 1}, 0.12f, 0.1f);
}

Routine CharacterAttackingPhaseLeech::MoveBackToPositionCR() {
    ReappearAndHeal();
    co_await Seconds(1);
    ShowMarkers();
    Conclude(_defender);
}

Routine CharacterAttackingPhaseSingleToad::MoveTowardOpponentCR() {
    HideMarkers();
    co_await Seconds(0.25f);
    const float facing = _character->Visual().FacingPivot().LocalScale().x;
    // The side offset mirrors with the facing: a facing scale of 1 gives x = -0.75, and -1 gives
    // 0.75. ForcePosition takes an explicit depth, here 0.2 less than the impact's, which puts the
    // toad in front of what it hits.
    _character->ForcePosition({-0.75f * facing, 0.02f, FindImpact().Position.z - 0.2f});
    StartAttackEndPhase();
}

void CharacterAttackingPhaseSingleToad::StartAttackEndPhase() {
    if (Drain(0.82f)) _character->Events().SmackedEvent.Raise();
}

Routine CharacterAttackingPhaseSingleToad::MoveBackToPositionCR() {
    ReappearAndHeal();
    ShowMarkers();
    co_await Seconds(0.85f);
    Conclude(_defender);
}

// ---- The eye

Routine CharacterAttackingPhaseEye::MoveTowardOpponentCR() {
    Node& pivot = _character->Pivot();
    const Vec2 scale = pivot.LocalScale();
    _character->Visual().HideUI();
    // The stare begins after 0.15 + 0.15 + 0.5 = 0.8 seconds, and the UI stays hidden for all of
    // it.
    co_await Sequence(this)
        .AppendInterval(0.15f)
        .Append(Tweens::Scale(pivot, scale * 1.25f, 0.15f))
        .Append(Tweens::Scale(pivot, scale, 0.5f).Eased(Ease::OutBounce));
    _character->Visual().ShowUI();
    StartAttackEndPhase();
}

Routine CharacterAttackingPhaseEye::StareCR() {
    Impact impact = FindImpact();
    // For a cell target the depth is worked out from the board at the point of impact, replacing
    // the one that came with it.
    if (_character->CurrentCellAttackTarget) impact.Position.z = GridCircle::GetPositionZ(impact.Position);
    const Ref<Character> defender = impact.Defender.As<Character>();
    // A target that is already stone gets no new turn count, animation or event, but the attack
    // still resumes its walk and concludes. With no character at the impact, the event is raised
    // all the same and a short wait stands in for the transformation.
    if (!defender || !defender->IsPetrified()) {
        _character->PlayAnim(_character->GetAttackAnimation());
        if (defender) defender->SetPetrifiedTurn(1);
        _character->Events().PetrificationStartedEvent.Raise(*_character, impact.Position);
        co_await NextFrame();
        if (defender) {
            co_await PetrificationCR(defender);
        } else {
            co_await Seconds(0.4f);
        }
    }
    ResumeWalk();
    Conclude(defender);
}

Routine CharacterAttackingPhaseEye::PetrificationCR(Ref<Character> defender) {
    Node& pivot = defender->Pivot();
    const Vec2 scale = pivot.LocalScale();
    defender->Visual().HideShadow();
    co_await Character::ScaleTo(pivot, Vec2(0));

    // The skin is swapped while the pivot is at scale zero, so the change itself is never seen;
    // the statue then grows to the scale saved above.
    defender->Visual().ApplySkin(CharacterVisual::GetSkinPath(CharacterVisual::PetrifiedSkinId));
    defender->PlayIdleAnim();
    co_await Character::ScaleTo(pivot, scale).Eased(Ease::InQuad);

    defender->Events().PetrificationEndedEvent.Raise();
    defender->Visual().ShowShadow();
    const CharacterSkin* statue = CharacterVisual::LoadSkin(CharacterVisual::PetrifiedSkinId);
    // The statue's skin has its own bar height. A character without a status bar, or a skin that
    // fails to load, leaves the bar as it is.
    if (defender->StatusBar() && statue) defender->StatusBar()->GetNode().SetLocalY(statue->StatusBarPosY);
    co_await Tweens::ShakeRotation(pivot, 0.25f, 55, 20, 60);
    co_await Seconds(0.25f);
}

// ---- The ice flame and the baby seashell

// Aimed at a cell it still hurts its target, while its side effect is for the cell's occupant.
void CharacterAttackingPhaseSacrifice::StartAttackEndPhase() {
    const Ref<Entity> defender = FindImpact().Defender;
    const Ref<Character> victim = defender.As<Character>();
    _character->PlayAnim(_character->GetAttackAnimation());
    // Without a defender at the impact nothing is thrown or struck, yet the attacker still dies
    // below. The side effect needs both damage dealt and a defender that is a character.
    if (defender) {
        RaiseAttackThrown(defender);
        if (Strike(_character->CurrentAttackTarget) > 0 && victim) OnDamageDealt(*victim);
    }
    _character->InstantKill();
    // The body is moved far off the board only when the fade is done, so that it fades where it
    // struck. The finish is reported at once, without waiting for the fade.
    _character->Visual().FadeOut(0.1f, {this, [this] { _character->ForcePosition(Vec3(1000)); }});
    _character->OnAttackFinished(victim);
}

void CharacterAttackingPhaseIceFire::OnDamageDealt(Character& defender) {
    defender.SetFrozenTurn(1);
}

}  // namespace pelrook
