/*
 * Runs the guard and the dive that surround a monster's moves. Attach adds the component that
 * suits the row, initialises it and hands it to the monster, whose move hooks then await
 * OnPreMoveCR and OnPostMoveCR. The guard times itself by round and status events, while the diver
 * keeps a single flag that its two dive routines flip. Attach needs a monster whose Init has run,
 * since it reads the row.
 */
#include "characters/MonsterProtection.h"

#include "characters/Monster.h"
#include "characters/visual/CharacterVisual.h"
#include "effects/FX.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace pelrook {
namespace {

constexpr const char* RipplePath = "GameFX/FXDiveRipple";

// The shapes that a diver passes through, as factors of its scale.
constexpr Vec2 Stretched{0.7f, 1.2f};
// Stretched at a twentieth of its size (0.7 to 0.035, 1.2 to 0.06), so the body keeps its
// proportions as it shrinks or grows.
constexpr Vec2 Speck{0.035f, 0.06f};

}  // namespace

void MonsterProtection::Attach(Monster& monster) {
    Ref<MonsterProtection> protection;
    switch (monster.GetProtectionType()) {
        case ProtectionType::Block: protection = monster.GetNode().Add<MonsterProtectionBlock>(); break;
        case ProtectionType::Underwater: protection = monster.GetNode().Add<MonsterProtectionUnderwater>(); break;
        // The combo and teleport kinds need no component, because Monster handles them itself.
        default: return;
    }
    protection->Init(monster, monster.ProtectionParamInt1());
    monster.SetProtectionBehaviour(protection);
}

void MonsterProtectionBlock::Init(Character& character, int paramInt1) {
    _character = character;
    _activeEachTurnCount = paramInt1;
    character.Events().CharacterStatusChangedEvent.Subscribe(this, &MonsterProtectionBlock::OnCharacterStatusChanged);
    character.Events().RoundStartedEvent.Subscribe(this, &MonsterProtectionBlock::OnRoundStarted);
}

void MonsterProtectionBlock::OnRoundStarted(Character& character, int roundCount) {
    if (_character == &character) _currentTurn = roundCount;
}

// Notes the round in which the guard fell, whatever lowered it, as the start of the wait for the
// next one. Events about other characters are ignored.
void MonsterProtectionBlock::OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool enabled) {
    if (_character == &character && status == CharacterStatusType::Blocking && !enabled) {
        _lastDisablingTurn = _currentTurn;
    }
}

bool MonsterProtectionBlock::IsActivated() const {
    return _character->IsStatusBlocking();
}

Routine MonsterProtectionBlock::OnPreMoveCR() {
    co_await NextFrame();
    if (IsActivated() && _character->GetStatusTurnRemaining() == 0) _character->StopBlocking();
}

Routine MonsterProtectionBlock::OnPostMoveCR() {
    co_await NextFrame();
    Character& monster = *_character;
    if (!monster.CurrentCell() || monster.IsWaitingToAttack() || monster.IsWaitingToCastSpell()) co_return;
    if (monster.CurrentCell()->IsFirstLayer() && !monster.IsGoingBackward()) co_return;
    // The round of the fall counts as the first. With a period of 3 and a guard lost in round 4,
    // round 5 gives 2 and waits, and round 6 gives 3 and guards. As the last fall starts at 1, the
    // first guard can come in round 3.
    if (_currentTurn - _lastDisablingTurn + 1 < _activeEachTurnCount) co_return;

    monster.SetBlockingTurn(ProtectionDurationTurn);
    if (!monster.IsGoingBackward()) monster.LookAt(Vec2(0));
}

void MonsterProtectionUnderwater::Init(Character& character, int) {
    _character = character;
}

Routine MonsterProtectionUnderwater::OnPreMoveCR() {
    if (!_character) {
        Log::Warning("CRASH avoided because character is null");
    } else if (_character->IsDead()) {
        Log::Warning("{} is dead, get out of here", _character->ToString());
    } else if (!_character->CurrentCell()) {
        Log::Warning("{} Crash avoided because CurrentCell is null", _character->ToString());
    } else if (_isUnderwater && _character->CurrentCell()->IsFirstLayer()) {
        co_await DiveOutCR();
    }
}

// A diver that is under surfaces on whatever ring it has reached; one that is up dives unless it
// stands on the first layer.
Routine MonsterProtectionUnderwater::OnPostMoveCR() {
    if (_isUnderwater) {
        co_await DiveOutCR();
    } else if (_character->CurrentCell() && !_character->CurrentCell()->IsFirstLayer()) {
        co_await DiveInCR();
    }
}

Routine MonsterProtectionUnderwater::DiveInCR() {
    CharacterVisual& visual = _character->Visual();
    Node& pivot = _character->Pivot();
    const Vec2 scale = pivot.LocalScale();
    // Set before the first wait, so the monster counts as under water during the whole animation.
    _isUnderwater = true;
    visual.Collider().SetEnabled(false);
    visual.HideUI();
    CreateRipple();
    co_await Sequence(this)
        .Append(Tweens::Scale(pivot, scale * Stretched, 0.08f))
        .Append(Tweens::Scale(pivot, scale * Speck, 0.2f))
        .Append(Tweens::Scale(pivot, 0, 0.05f));

    _character->Events().DivedInEvent.Raise(*_character);
    // The shadow and skin change while the pivot is at scale 0, so the swap is not seen. The scale
    // saved at the start is put back last.
    visual.HideShadow();
    ShowUnderwaterShadow();
    visual.ApplySkin(CharacterVisual::GetSkinPath(CharacterVisual::UnderwaterSkinId));
    _character->PlayIdleAnim();
    pivot.SetLocalScale(scale);
}

Routine MonsterProtectionUnderwater::DiveOutCR() {
    co_await Seconds(0.05f);
    CharacterVisual& visual = _character->Visual();
    Node& pivot = _character->Pivot();
    // Read before the pivot is set to 0 below, or there would be no size to grow back to.
    const Vec2 scale = pivot.LocalScale();
    _isUnderwater = false;
    visual.Collider().SetEnabled(true);
    pivot.SetLocalScale(0);
    visual.ApplyDefaultSkin();
    _character->PlayAnim(AnimationState::Run);
    _character->Events().DivedOutEvent.Raise(*_character);
    CreateRipple();
    co_await Sequence(this)
        .Append(Tweens::Scale(pivot, scale * Speck, 0.05f))
        .Append(Tweens::Scale(pivot, scale * Stretched, 0.2f))
        .Append(Tweens::Scale(pivot, scale, 0.08f));

    if (_underwaterShadow) _underwaterShadow->SetActive(false);
    if (const Cell* cell = _character->CurrentCell()) _character->SetPosition(cell->ToMapPos());
    visual.ShowShadow();
    visual.ShowUI();
}

void MonsterProtectionUnderwater::CreateRipple() const {
    if (const Ref<Node> ripple = Instantiate(RipplePath)) {
        ripple->SetPosition(_character->GetPosition() + Vec3(0, 0, 0.15f));
    }
}

// The shadow is made on the first dive and reused after that, with GetOrAdd keeping it to one
// Follow. If it cannot be made, the dive goes on without it.
void MonsterProtectionUnderwater::ShowUnderwaterShadow() {
    if (!_underwaterShadow) _underwaterShadow = FX::CreateUnderwaterShadow(_character->Pivot(), Vec3(0));
    if (!_underwaterShadow) return;
    _underwaterShadow->GetOrAdd<Follow>()->Init(_character->Pivot());
    _underwaterShadow->SetLocalScale(1);
    _underwaterShadow->SetActive(true);
}

void Follow::OnLateUpdate() {
    // If the target is gone, the node stays where it last was.
    if (_target) GetNode().SetPosition(_target->Position());
}

}  // namespace pelrook
