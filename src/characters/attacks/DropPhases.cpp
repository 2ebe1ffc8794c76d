/*
 * Brings the attacker out of view above the screen, drops it on its target, strikes and sends it
 * home, mostly by moving its pivot up and down. Each approach routine ends by starting the end
 * phase, which strikes through StrikeFromAbove and leads to the return routine. The defender found
 * by the strike is kept in a field, because the return needs it to conclude the attack.
 */
#include "characters/attacks/DropPhases.h"

#include "characters/Character.h"
#include "characters/visual/CharacterVisual.h"
#include "common/utils/RoutineExtensions.h"
#include "effects/TrailRenderers.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace pelrook {
namespace {

// In front of everything on the board.
constexpr float AirDepth = -20;

float HalfScreenHeight() {
    return Camera::View().Height() / 2;
}

// A view 10 units high gives 5 + 3 = 8. It counts from y = 0 and takes no account of where the
// camera stands.
float AboveTheScreen() {
    return HalfScreenHeight() + 3;
}

}  // namespace

Vec2 CharacterAttackingPhaseDrop::HoverOverTarget() const {
    const Cell* cell = _character->CurrentCellAttackTarget;
    // Without a cell to aim at, the target point is the origin of the board.
    const Vec2 ground = cell ? Vec2(cell->ToMapPos()) : Vec2(0);
    _character->ForcePosition({ground.x, AboveTheScreen(), AirDepth});
    _character->LookAt({ground.x - 10, ground.y});
    return ground;
}

Tween CharacterAttackingPhaseDrop::MoveToHeight(float y, float seconds) const {
    return Tweens::MoveY(_character->Pivot(), y, seconds);
}

int CharacterAttackingPhaseDrop::StrikeFromAbove() {
    RaiseAttackThrown(_character->CurrentAttackTarget);
    // The defender is stored before the strike and outlives it: both return routines pass it to
    // Conclude, and the squid also inks it.
    _defender = FindImpact().Defender;
    const int dealt = Strike(_defender);
    ResumeWalk();
    return dealt;
}

// ---- The spider

Routine CharacterAttackingPhaseSpider::MoveTowardOpponentCR() {
    Node& pivot = _character->Pivot();
    // Saved before the shrink to zero. It is needed twice: above the screen for the descent, and
    // at home when the spider grows back.
    _originLocalScale = pivot.LocalScale();
    HideMarkers();
    co_await ScaleTo(Vec2(0));

    const float biteHeight = HoverOverTarget().y + 1.2f;
    pivot.SetLocalScale(_originLocalScale);
    // A line left under this node by an earlier attack is used again. Init is given the attacker's
    // present position, so it has to come after HoverOverTarget.
    _webLine = GetNode().GetInChildren<TrailRendererLine>();
    if (!_webLine) _webLine = Instantiate<TrailRendererLine>("GameFX/TrailRendererLine", GetNode());
    _webLine->Init(_character->GetPositionXY(), pivot);
    co_await Seconds(0.1f);

    _webLine->StartFollow();
    // With the ground at y = 0 the bite is at 1.2: the spider comes down to 6.2 first, then covers
    // the last 5 units in half the time.
    co_await MoveToHeight(biteHeight + 5, 0.4f).Eased(Ease::InQuad);
    co_await MoveToHeight(biteHeight, 0.2f).Eased(Ease::OutBack);
    co_await Seconds(0.1f);
    StartAttackEndPhase();
}

void CharacterAttackingPhaseSpider::StartAttackEndPhase() {
    _character->PlayAnim(_character->GetAttackAnimation());
    StrikeFromAbove();
    RoutineExtensions::Execute(this, 0.4f, [this] { MoveBackToPosition(); });
}

Routine CharacterAttackingPhaseSpider::MoveBackToPositionCR() {
    _character->PlayAnim(AnimationState::Idle);
    co_await MoveToHeight(_character->GetPosition().y - 0.25f, 0.15f);
    co_await MoveToHeight(AboveTheScreen(), 0.5f).Eased(Ease::InQuart);
    _webLine->StopFollow();
    co_await Seconds(0.1f);

    // It is moved home while out of sight above the screen, and set to scale zero there so that it
    // grows back instead of popping up.
    _character->SetPosition(_character->HomePosition());
    _character->Pivot().SetLocalScale(0);
    co_await ScaleTo(_originLocalScale);
    ShowMarkers();
    co_await Seconds(0.1f);
    Conclude(_defender);
}

// ---- The squid

Routine CharacterAttackingPhaseSquid::MoveTowardOpponentCR() {
    HideMarkers();
    _character->PlayAnim(AnimationState::AttackMelee);
    _character->Events().SquidJumpEvent.Raise();
    co_await MoveToHeight(_character->GetPosition().y - 0.25f, 0.2f).Eased(Ease::OutQuint);
    co_await Seconds(0.1f);

    _character->PlayAnim(AnimationState::Jump);
    // The leap goes half a screen beyond the hiding height: a view 10 units high gives 8 + 5 = 13.
    // HoverOverTarget then sets it to 8, over the target.
    co_await MoveToHeight(AboveTheScreen() + HalfScreenHeight(), 0.4f).Eased(Ease::InQuart);
    const float inkHeight = HoverOverTarget().y + 1.82f;
    co_await Seconds(0.1f);

    co_await MoveToHeight(inkHeight, 0.7f).Eased(Ease::InSine);
    _character->PlayAnim(AnimationState::AttackMelee);
    co_await MoveToHeight(inkHeight - 0.25f, 0.25f);
    StartAttackEndPhase();
}

void CharacterAttackingPhaseSquid::StartAttackEndPhase() {
    // Read before the strike, so the smoke appears where the blow was aimed whatever the strike
    // changes.
    const Vec3 inkPosition = FindImpact().Position;
    _character->PlayAnim(AnimationState::Jump);
    const int dealt = StrikeFromAbove();
    const Ref<Character> defender = _defender.As<Character>();
    if (dealt > 0 && defender && !defender->IsDead()) defender->SetBlindTurn(1);

    _character->Events().InkSmokeEvent.Raise(inkPosition);
    if (defender) {
        // Whether the target is blind is asked after the blow, so a fresh blinding counts. A blind
        // target keeps the black tint; for others the present colour is saved before it is painted
        // over.
        _tintToRestore = defender->IsBlind() ? std::nullopt : std::optional(defender->Visual().GetColor());
        defender->Visual().SetColor(Color::Black, 0.25f, true);
    }
    MoveBackToPosition();
}

Routine CharacterAttackingPhaseSquid::MoveBackToPositionCR() {
    const Vec2 home = _character->HomePosition();
    _character->Events().SquidJumpEvent.Raise();
    co_await MoveToHeight(AboveTheScreen(), 0.7f).Eased(Ease::Linear);
    co_await Seconds(0.1f);

    _character->ForcePosition({home.x, AboveTheScreen(), AirDepth});
    // The depth travels along with the height, from in front of everything to the board's own
    // depth at the home cell.
    co_await Tweens::Move(_character->Pivot(), Vec3(home, GridCircle::GetPositionZ(home)), 0.55f).Eased(Ease::InQuad);
    ShowMarkers();
    const Ref<Character> defender = _defender.As<Character>();
    if (_tintToRestore && defender && !defender->IsDead()) defender->Visual().SetColor(*_tintToRestore, 0, true);
    co_await Seconds(0.1f);

    _character->SetPosition(home);
    Conclude(_defender);
}

}  // namespace pelrook
