/*
 * Builds a character's visual from a template and passes skins, colours and animations on to its
 * parts. Init stores the id and the water state before it applies the first skin, because the
 * skin's path and its idle picture depend on them. ApplySkin remembers the last skin it found, and
 * ApplyLastSkin puts it on again when the water state changes. Plain colour calls, fades and the
 * flash all end in ApplyColor, and those that go through SetColor stop a running colour fade
 * first.
 */
#include "characters/visual/CharacterVisual.h"

#include "characters/IStatusBar.h"
#include "characters/visual/HeldWeapon.h"
#include "characters/visual/MovingPivot.h"
#include "characters/weapons/WeaponShape.h"
#include "characters/weapons/WeaponTemplate.h"
#include "common/utils/StringUtils.h"
#include "data/MonsterConfigs.h"
#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

namespace pelrook {

PELROOK_COMPONENT(CharacterVisual);

void CharacterVisual::Describe(Fields& fields) {
    fields.Sibling(_animator);
    fields.Child(_movingPivot, "MovingPivot");
    // The collider is on the same child as the MovingPivot component, hence the same name twice.
    fields.Child(_collider, "MovingPivot");
    fields.Child(_jumpingPivot, "JumpingPivot");
    fields.Child(_facingPivot, "FacingPivot");
    fields.Child(_floatingPivot, "FloatingPivot");
    fields.Child(_fxPivot, "FXPivot");
    fields.Child(_characterRenderer, "Body");
    fields.Child(_weapon, "WeaponPivot");
    // These stay null in a template without them, so HideWeaponShapes checks each one.
    fields.OptionalChild(_weaponShape1, "WeaponShape1");
    fields.OptionalChild(_weaponShape2, "WeaponShape2");
}

Ref<CharacterVisual> CharacterVisual::Create(const std::string& characterId, const CharacterLook& look,
                                             std::string_view templatePath) {
    Ref<CharacterVisual> visual = Instantiate<CharacterVisual>(templatePath);
    visual->Init(characterId, look);
    return visual;
}

void CharacterVisual::Init(const std::string& characterId, const CharacterLook& look) {
    _characterId = characterId;
    _isUnderwater = look.IsUnderwater;
    GetNode().Name = characterId;
    _movingPivot->Init(look.StrongAgainstWeaponIds, look.WeakAgainstWeaponIds);
    _weapon->SetFist(Resources::Load<Sprite>("Characters/" + characterId + "/Fist"));

    if (look.HasOwnShadow) _movingPivot->RemoveShadows();
    ApplyDefaultSkin();
    // Without a default skin there is no picture whose width the shadows could be fitted to.
    if (_lastSkinApplied) _movingPivot->FitShadows(_lastSkinApplied->Width());
    if (look.Floats) PlayFloatingAnim();
}

Node& CharacterVisual::GetMovingPivot() const {
    return _movingPivot->GetNode();
}

Node& CharacterVisual::WeaponPivot() const {
    return _weapon->GetNode();
}

CapsuleCollider& CharacterVisual::Collider() const {
    return *_collider;
}

MovingPivot& CharacterVisual::Markers() const {
    return *_movingPivot;
}

const CharacterRenderer& CharacterVisual::Renderer() const {
    return *_characterRenderer;
}

void CharacterVisual::HideWeaponShapes() {
    if (_weaponShape1) _weaponShape1->SetActive(false);
    if (_weaponShape2) _weaponShape2->SetActive(false);
}

std::string CharacterVisual::GetSkinPath(std::string_view characterId) {
    return fmt::format("Characters/{}Skin", characterId);
}

const CharacterSkin* CharacterVisual::LoadSkin(std::string_view characterId) {
    return Resources::Load<CharacterSkin>(GetSkinPath(characterId));
}

void CharacterVisual::ApplySkin(const std::string& skinPath) {
    const auto* skin = Resources::Load<CharacterSkin>(skinPath);
    // A skin that is not found leaves the previous one on, and still remembered for
    // UpdateUnderwater.
    if (!skin) return Log::Warning("Can't find SKIN {}", skinPath);
    _lastSkinApplied = skin;
    ApplyLastSkin();
}

void CharacterVisual::UpdateUnderwater(bool isUnderwater) {
    _isUnderwater = isUnderwater;
    if (_lastSkinApplied) ApplyLastSkin();
}

void CharacterVisual::ApplyLastSkin() {
    _characterRenderer->ApplySkin(_lastSkinApplied, _isUnderwater);

    // One that has a statue of its own keeps its likeness in stone.
    const CharacterSkin* own = LoadSkin(_characterId);
    // Skins are compared by address, which counts on Load giving the same object for the same
    // path.
    if (own && own->GetSprite(Pose::Petrified) && _lastSkinApplied == LoadSkin(PetrifiedSkinId)) {
        // The swap goes by picture and not by pose, so a pose for which the idle picture stands
        // in, such as Downcast in a skin that lacks it, turns into the statue too. The same holds
        // below for Stun and Damage1.
        _characterRenderer->ReplaceSprite(_lastSkinApplied->Idle(), own->GetSprite(Pose::Petrified));
        _characterRenderer->ReplaceSprite(_lastSkinApplied->GetSprite(Pose::Damage1),
                                          own->GetSprite(Pose::PetrifiedCracked));
    }
}

void CharacterVisual::PlayAnim(std::string_view stateName) {
    if (!GetNode().IsActive()) return;
    // Clears the pose that the last clip left enabled, which could otherwise show beside that of
    // the new clip.
    _characterRenderer->HideAll();
    _animator->Play(stateName);
}

float CharacterVisual::GetAnimDuration(std::string_view clipName) const {
    const std::optional<float> length = _animator->ClipLength(clipName);
    if (!length) Log::Warning("GetAnimDuration wasn't able to find animation duration for {}", clipName);
    // An unknown clip counts as 0 seconds, so a caller that waits for it does not wait at all.
    return length.value_or(0);
}

std::string_view CharacterVisual::CurrentAnim() const {
    return _animator->CurrentName();
}

void CharacterVisual::PlayFloatingAnim() {
    // A second loop on the same pivot would compete with the first, so a running one is kept.
    if (_floatingAnim.IsRunning()) return;
    _floatingAnim =
        Tweens::LocalMoveY(_floatingPivot, 0.1f, 0.6f).Eased(Ease::InOutSine).Looped(Tween::Forever, LoopType::Yoyo);
}

void CharacterVisual::SetColor(Color color, float fadeDuration, bool characterOnly) {
    // Stopped even when the new colour is set at once, or the old fade would overwrite it on the
    // next frame.
    _colorFade.Stop();
    if (fadeDuration != 0 && GetNode().IsActive()) {
        _colorFade = StartRoutine(SetColorCR(color, fadeDuration, characterOnly));
    } else {
        ApplyColor(color, characterOnly);
    }
}

Color CharacterVisual::GetColor() const {
    return _characterRenderer->GetColor();
}

void CharacterVisual::ApplyColor(Color color, bool characterOnly) {
    _characterRenderer->SetColor(color);
    // The flag arrives there as fistOnly: the fist is coloured with the body, as part of the
    // character, and the weapon is left out.
    _weapon->SetColor(color, characterOnly);
    if (!characterOnly) _movingPivot->SetShadowColor(color);
}

Routine CharacterVisual::SetColorCR(Color endingColor, float fadeDuration, bool characterOnly) {
    // The fade starts from the weapon's colour, not the body's, so the body takes that colour on
    // at the first step.
    const Color startingColor = _weapon->GetColor();
    for (float timer = 0; timer < fadeDuration;) {
        co_await NextFrame();
        timer += Clock::DeltaTime();
        ApplyColor(Lerp(startingColor, endingColor, timer / fadeDuration), characterOnly);
    }
    // The loop rarely ends exactly on time. With frames of 0.2 s and a fade of 0.5 s the blend
    // runs 0.4, 0.8, 1.2, and this line then sets the exact end colour.
    ApplyColor(endingColor, characterOnly);
}

Tween CharacterVisual::FadeOut(float duration, Action onCompletion) {
    return FadeTo(0, duration).OnComplete(std::move(onCompletion));
}

Tween CharacterVisual::FadeIn() {
    return FadeTo(1, 0.2f);
}

Tween CharacterVisual::FadeTo(float alpha, float duration) {
    const auto get = [this] { return _weapon->GetColor().A; };
    // The bar is looked up once, when the tween is made, so one added during the fade is not faded
    // with it. Each step goes through SetColor, which stops a colour fade and gives body, weapon
    // and shadow the same colour.
    const auto set = [this, bar = StatusBarGroup()](float value) {
        SetColor(_weapon->GetColor().WithAlpha(value));
        if (bar) bar->SetAlpha(value);
    };
    return Tweens::Property<float>(this, get, set, alpha, duration);
}

Tween CharacterVisual::HideUI() {
    HideExclamationMark();
    return FadeStatusBar(0);
}

Tween CharacterVisual::ShowUI() {
    return FadeStatusBar(1);
}

Tween CharacterVisual::FadeStatusBar(float alpha) {
    const Ref<CanvasGroup> group = StatusBarGroup();
    return group ? Tweens::Fade(group, alpha, 0.1f) : Tween();
}

Ref<CanvasGroup> CharacterVisual::StatusBarGroup() const {
    // Searched for on each call rather than kept, so it finds whatever bar hangs under the node at
    // that moment.
    const Ref<IStatusBar> bar = GetNode().GetInChildren<IStatusBar>();
    return bar ? bar->GetNode().Get<CanvasGroup>() : nullptr;
}

void CharacterVisual::StartFlash() {
    // A flash that is already running goes on undisturbed. It has no end of its own and runs until
    // StopFlash.
    if (!_flash.IsRunning()) _flash = StartRoutine(FlashCR());
}

Routine CharacterVisual::FlashCR() {
    while (true) {
        // The pulse goes from 0 to 1 and back in 2 / 1.5, or about 1.33 s. It follows the game
        // clock, so it need not begin at 0 when the flash starts.
        const float pulse = PingPong(static_cast<float>(Clock::GameTime()) * 1.5f, 1);
        // The sine makes it linger near clear: a pulse of 0 is white, 0.5 is already about 71% of
        // the way, and 1 is clear.
        SetColor(Lerp(Color::White, Color::Clear, std::sin(pulse * Pi / 2)));
        co_await NextFrame();
    }
}

const WeaponTemplate* CharacterVisual::GetWeaponTemplate(const std::string& weaponName) {
    return WeaponTemplate::Load(weaponName);
}

void CharacterVisual::SetWeapon(const std::string& weaponName) {
    const WeaponTemplate* weapon = GetWeaponTemplate(weaponName);
    if (!weapon) Log::Warning("The weapon {} has no template: {} is shown without it", weaponName, _characterId);
    // Also called with a null template, which makes HeldWeapon switch its node off instead of
    // keeping the former weapon.
    _weapon->SetWeapon(weaponName, weapon);
}

Ref<Node> CharacterVisual::GetWeaponProjectile(const std::string& weaponName) {
    const WeaponTemplate* weapon = GetWeaponTemplate(weaponName);
    // A weapon without a template still gets its trails, found by its name in the Weapons folder.
    return weapon ? Instantiate(weapon->Projectile) : Instantiate("Weapons/" + weaponName + "/DefaultTrails");
}

const Node* CharacterVisual::GetWeaponProjectileLandFX(const std::string& weaponName) {
    // A template decides alone, even if it names no effect. The path below is only for weapons
    // without one: "bow" would give "GameFX/FXProjectileLandBow".
    if (const WeaponTemplate* weapon = GetWeaponTemplate(weaponName)) return weapon->ProjectileLandingFX;
    return Resources::Load<Node>("GameFX/FXProjectileLand" + StringUtils::ToUpperFirst(weaponName));
}

void CharacterVisual::HideTarget() {
    _movingPivot->HideTarget();
}

void CharacterVisual::SetWaitingToAttack(bool isWaiting, int damageToDeal, AttackType attackType) {
    _movingPivot->SetWaitingToAttack(isWaiting, damageToDeal, attackType);
}

void CharacterVisual::SetWaitingToCastSpell(bool isWaiting, SpellType spellType, int spellParamInt1) {
    _movingPivot->SetWaitingToCastSpell(isWaiting, spellType, spellParamInt1);
}

void CharacterVisual::SetRedTargetVisible(bool visible) {
    _movingPivot->SetRedTargetVisible(visible);
}

void CharacterVisual::HideExclamationMark() {
    _movingPivot->HideExclamationMark();
}

void CharacterVisual::HideShadow() {
    _movingPivot->HideShadow();
}

void CharacterVisual::ShowShadow() {
    _movingPivot->ShowShadow();
}

}  // namespace pelrook
