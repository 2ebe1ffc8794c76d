// What is seen of a character: its pivots, poses, weapon, markers and animations. The character shares its node.
#pragma once

#include <string>
#include <vector>

#include "characters/visual/CharacterSkin.h"
#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class Animator;
class CanvasGroup;
class CapsuleCollider;
class CharacterRenderer;
class HeldWeapon;
class MovingPivot;
class WeaponShape;
class WeaponTemplate;
enum class AttackType;
enum class SpellType;

// How a character is drawn beyond its pictures.
struct CharacterLook {
    // Its weakness and strength marks.
    std::vector<std::string> StrongAgainstWeaponIds;
    std::vector<std::string> WeakAgainstWeaponIds;
    bool IsUnderwater = false;
    bool Floats = false;
    // Its picture holds its shadow.
    bool HasOwnShadow = false;
};

class CharacterVisual : public Component {
public:
    using WeaponIds = std::vector<std::string>;

    static constexpr const char* PetrifiedSkinId = "HeroPetrified";
    static constexpr const char* UnderwaterSkinId = "Underwater";

    static Ref<CharacterVisual> Create(const std::string& characterId, const CharacterLook& look = {},
                                       std::string_view templatePath = "Character");

    // ---- Parts. Each pivot hangs in the one before it: moving, jumping, facing.

    Node& GetMovingPivot() const;
    Node& JumpingPivot() const { return *_jumpingPivot; }
    Node& FacingPivot() const { return *_facingPivot; }
    Node& FXPivot() const { return *_fxPivot; }
    Node& WeaponPivot() const;
    CapsuleCollider& Collider() const;
    MovingPivot& Markers() const;

    // The hero's attack areas, for the first and the second rotation.
    const Ref<WeaponShape>& WeaponShape1() const { return _weaponShape1; }
    const Ref<WeaponShape>& WeaponShape2() const { return _weaponShape2; }
    void HideWeaponShapes();

    // ---- Skins.

    static std::string GetSkinPath(std::string_view characterId);

    // Null when that id has none.
    static const CharacterSkin* LoadSkin(std::string_view characterId);

    void ApplySkin(const std::string& skinPath);
    void ApplyDefaultSkin() { ApplySkin(GetSkinPath(_characterId)); }
    void UpdateUnderwater(bool isUnderwater);

    // ---- Animations.

    void PlayAnim(std::string_view stateName);
    float GetAnimDuration(std::string_view clipName) const;
    std::string_view CurrentAnim() const;
    const CharacterRenderer& Renderer() const;
    void PlayFloatingAnim();

    // ---- Colours and fades.

    // `characterOnly` leaves out the weapon and the shadow.
    void SetColor(Color color, float fadeDuration = 0, bool characterOnly = false);
    Color GetColor() const;

    // With the status bar.
    Tween FadeOut(float duration, Action onCompletion = {});
    Tween FadeIn();

    // These fade the status bar; HideUI also hides the exclamation mark. Without a bar the tween is empty.
    Tween HideUI();
    Tween ShowUI();

    void StartFlash();
    void StopFlash() { _flash.Stop(); }
    bool IsAnimating() const { return _flash.IsRunning(); }

    void CleanFX() { _fxPivot->DestroyChildren(); }

    // ---- Weapons.

    static const WeaponTemplate* GetWeaponTemplate(const std::string& weaponName);
    void SetWeapon(const std::string& weaponName);
    void HideWeapon() { WeaponPivot().SetActive(false); }

    // A new projectile, and the template of the effect where it lands. Either may be missing.
    static Ref<Node> GetWeaponProjectile(const std::string& weaponName);
    static const Node* GetWeaponProjectileLandFX(const std::string& weaponName);

    // ---- Markers.

    void HideTarget();
    void SetWaitingToAttack(bool isWaiting, int damageToDeal, AttackType attackType);
    void SetWaitingToCastSpell(bool isWaiting, SpellType spellType, int spellParamInt1);
    void SetRedTargetVisible(bool visible);
    void HideExclamationMark();
    void HideShadow();
    void ShowShadow();

protected:
    void Describe(Fields& fields) override;

private:
    void Init(const std::string& characterId, const CharacterLook& look);
    void ApplyLastSkin();
    void ApplyColor(Color color, bool characterOnly);
    Tween FadeTo(float alpha, float duration);
    Tween FadeStatusBar(float alpha);
    Ref<CanvasGroup> StatusBarGroup() const;
    Routine SetColorCR(Color endingColor, float fadeDuration, bool characterOnly);
    Routine FlashCR();

    Ref<CapsuleCollider> _collider;
    Ref<MovingPivot> _movingPivot;
    Ref<Node> _jumpingPivot;
    Ref<Node> _facingPivot;
    Ref<Node> _floatingPivot;
    Ref<Node> _fxPivot;
    Ref<CharacterRenderer> _characterRenderer;
    Ref<HeldWeapon> _weapon;
    Ref<Animator> _animator;
    Ref<WeaponShape> _weaponShape1;
    Ref<WeaponShape> _weaponShape2;

    std::string _characterId;
    bool _isUnderwater = false;
    const CharacterSkin* _lastSkinApplied = nullptr;
    Tween _floatingAnim;
    RoutineHandle _colorFade;
    RoutineHandle _flash;
};

}  // namespace pelrook
