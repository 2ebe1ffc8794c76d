/*
 * Keeps one status with its remaining turns, and matches the character's animation, tint and skin
 * to it. Changes go through Set, which updates the fields, then the look, and raises the event
 * last, so listeners see the finished change.
 */
#include "characters/CharacterStatus.h"

#include "characters/Character.h"
#include "characters/IStatusBar.h"
#include "characters/visual/CharacterVisual.h"
#include "common/utils/StringUtils.h"

namespace pelrook {
namespace {

constexpr const char* FrostTint = "#7EACFF";

}  // namespace

CharacterStatus& CharacterStatus::Init(Character& character) {
    _character = character;
    return *this;
}

void CharacterStatus::SetTurn(CharacterStatusType status, int turnCount) {
    // Stored before Set, so that the listeners already find the new count. If Stun has 1 turn
    // left, SetTurn(Stun, 3) makes it 3, and Set returns early without an event.
    _turnRemaining = turnCount;
    Set(status, true);
}

void CharacterStatus::Set(CharacterStatusType status, bool add) {
    if (add && status == _statusType) return;
    // When removing, the argument does not have to match the current status: it just selects the
    // look to undo and the status named in the event.
    _statusType = add ? status : CharacterStatusType::None;
    if (add) {
        ShowAdded(status);
    } else {
        _turnRemaining = 0;
        ShowRemoved(status);
    }
    _character->Events().CharacterStatusChangedEvent.Raise(*_character, status, add);
}

void CharacterStatus::StartRound() {
    // Stops at 0 and leaves the status in place; LiftIfExpired is what removes it.
    if (_turnRemaining > 0) --_turnRemaining;
}

// The look of the others is made by the attack that causes them.
void CharacterStatus::ShowAdded(CharacterStatusType status) {
    switch (status) {
        case CharacterStatusType::Stun: return _character->PlayAnim(AnimationState::Stun);
        case CharacterStatusType::Blocking: return _character->PlayAnim(AnimationState::Static);
        case CharacterStatusType::Bomb: return _character->PlayAnim(AnimationState::Explosive);
        case CharacterStatusType::Frozen:
            _character->Visual().SetColor(StringUtils::ToColor(FrostTint));
            return _character->PlayAnim(AnimationState::Frozen);
        default: return;
    }
}

void CharacterStatus::ShowRemoved(CharacterStatusType status) {
    _character->Visual().SetColor(Color::White);
    if (status == CharacterStatusType::Petrified) {
        StartRoutine(UnpetrificationCR());
    } else if (status != CharacterStatusType::Bomb && status != CharacterStatusType::None && !_character->IsDead()) {
        _character->PlayIdleAnim();
    }
}

Routine CharacterStatus::UnpetrificationCR() {
    CharacterVisual& visual = _character->Visual();
    Node& pivot = _character->Pivot();
    const Vec2 scale = pivot.LocalScale();
    visual.HideShadow();
    co_await Character::ScaleTo(pivot, Vec2(0));

    // The skin is swapped while the pivot is scaled to zero, so the change is not seen. The scale
    // saved at the start brings the character back to its former size.
    visual.ApplyDefaultSkin();
    _character->PlayIdleAnim();
    co_await Character::ScaleTo(pivot, scale).Eased(Ease::InQuad);

    _character->SetLocalScale(scale);
    visual.ShowShadow();
    if (const Ref<IStatusBar>& bar = _character->StatusBar()) {
        bar->GetNode().SetLocalPosition(_character->GetStatusBarDefaultPosition());
    }
    co_await Seconds(0.25f);
}

}  // namespace pelrook
