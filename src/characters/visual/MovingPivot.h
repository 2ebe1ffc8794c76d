// The markers that move with a character: the sign that says what the hero's aim would do to it, the shadows under it,
// and the bubble that announces its next attack or spell.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/physics/Collider.h"

namespace pelrook {

class Animator;
class Character;
class MapObjectShape;
class SpriteRenderer;
class Text;
enum class AttackType;
enum class SpellType;

class MovingPivot : public Component, public ContactListener {
public:
    void Init(std::vector<std::string> strongAgainstWeaponIds, std::vector<std::string> weakAgainstWeaponIds);

    // World units above the character's feet.
    void SetTargetSignHeight(float targetArrowPosY);
    void SetExclamationHeight(float exclamationPosY);

    void ShowTargetSign(const std::string& weaponId, bool isHeroBlind);
    void HideTargetSign();
    void HideTarget() { OnCollisionExited(); }
    void SetRedTargetVisible(bool visible) { _targetRed->SetActive(visible); }

    // Whichever is set first shuts the other out until it is cleared.
    void SetWaitingToAttack(bool isWaiting, int damageToDeal, AttackType attackType);
    void SetWaitingToCastSpell(bool isWaiting, SpellType spellType, int spellParamInt1);
    void SetExclamationMarkActive(bool isActive) { _exclamationMark->SetActive(isActive); }
    void HideExclamationMark() { SetExclamationMarkActive(false); }
    void MaybePlayExclamationMarkAnim();

    // Sizes the shadows for a body this wide.
    void FitShadows(float width);
    void RemoveShadows();
    void HideShadow() { _shadowNode->SetActive(false); }
    void ShowShadow() { _shadowNode->SetActive(_hasShadow); }
    void SetShadowColor(Color color);

    // The hero is null when it is a chain of map objects that reaches the character.
    void OnCollisionEntered(const std::string& weaponId, const Character* hero);
    void OnCollisionExited();
    void UpdateCollisionState();
    bool IsMapObjectActive() const;

    void OnContactBegin(Collider& other) override;
    void OnContactStay(Collider& other) override;
    void OnContactEnd(Collider& other) override;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    bool IsAimedAtBy(const Collider& other) const;
    void EnterWeaponShape(const Collider& other);
    void NoteMapObject(const Collider& other, bool isTouching);
    void Announce(bool isWaiting, const std::string& text, const std::string& iconName);

    Ref<Node> _target;
    Ref<Node> _targetRed;
    Ref<Node> _targetWeak;
    Ref<Node> _targetCritical;
    Ref<Animator> _exclamationAnimator;
    Ref<Node> _exclamationMark;
    Ref<Text> _damageText;
    Ref<SpriteRenderer> _damageIcon;
    Ref<Node> _shadowNode;
    Ref<SpriteRenderer> _shadow;
    Ref<SpriteRenderer> _shadowSelect;
    Ref<SpriteRenderer> _shadowSelectAvoid;

    std::vector<std::string> _strongAgainstWeaponIds;
    std::vector<std::string> _weakAgainstWeaponIds;
    std::vector<Ref<MapObjectShape>> _mapObjectsCollisions;
    Ref<Node> _lastWeaponCollision;
    bool _isWaitingToAttack = false;
    bool _isWaitingToCastSpell = false;
    bool _hasShadow = true;
};

}  // namespace pelrook
