// An enemy on the board, with the numbers of its table row under the stage's boost.
#pragma once

#include <memory>

#include "characters/Character.h"
#include "data/LevelData.h"

namespace pelrook {

class MonsterProtection;

// Most accessors read through _config, which is null until Init has run, so a monster should come
// from Create. Values taken straight from the row ignore the stage's boost; those that need it are
// computed from _statsBoost.
class Monster : public Character {
public:
    using Rewards = std::vector<std::shared_ptr<Reward>>;

    // Its coins come from the first coin reward. The weapon may be null.
    static Ref<Monster> Create(const MonsterConfig& config, const Rewards& rewardsOnHit,
                               CharacterEvents& characterEvents, const CharacterStatBoost& statsBoost,
                               std::shared_ptr<WeaponData> weapon, bool isUnderwater, GridCircle& grid);

    // Init leaves this alone and IsBoss does not look at it, so on its own it does not exempt a
    // monster from the weapon damage boost.
    bool IsMidBoss = false;

    const MonsterConfig& Config() const { return *_config; }

    bool IsMonster() const override { return true; }
    const std::string& Id() const override { return _config->Id; }
    const MonsterKind& Kind() const override { return *_kind; }
    const std::string& Name() const override { return _config->Name; }
    float AttackMovementDuration() const override { return 0.2f; }
    float RunningSpeed() const override { return 2.25f; }
    float MissRate() const override { return _config->MissRate; }
    float GetDodgeRate(AttackType) const override { return _config->DodgeRate; }
    int HPMax() const override;
    int ComputeDamage() const override;
    // The row's second damage as it stands, without the stage's bonus that ComputeDamage applies.
    int ComputeDamage2() const override { return _config->Damage2; }
    int DamageToWeapon() const override { return _statsBoost.DamageToHeroWeapon; }
    float AttackPrecision() const override { return 1; }
    int AttackAttemptCountMax() const override { return _config->AttackAttemptCountMax; }

    bool CanAttack() const override;
    bool CanLevelUp() const override { return false; }
    bool CanJump() const override { return IsMeleeWeapon() || _kind->LeapsOntoTheHero; }
    bool IsStatic() const override { return _config->MonsterType == MonsterType::Static; }
    bool IsChest() const override { return _config->IsChest(); }
    bool IsLockedChest() const override { return _config->IsLockedChest(); }
    bool IsMob() const { return _config->Mob; }
    bool IsBoss() const { return _config->IsBoss(); }

    AttackType GetAttackType() const override { return _config->AttackType; }
    AttackType GetAttackType2() const override { return _config->AttackType2; }
    AttackAreaType GetAttackAreaType() const override { return _config->AttackAreaType; }
    // ResetLifeCountToLastAttack takes 0 or less to mean no attack period, and turns to
    // CastSpellEachRoundCount.
    int AttackEachRoundCount() const { return _config->AttackEachRoundCount; }
    SpellType GetSpellType() const override { return _config->SpellType; }
    int GetSpellParamInt1() const override { return CastSpellParamInt1(); }
    int CastSpellEachRoundCount() const { return _config->CastSpellEachRoundCount; }
    int CastSpellParamInt1() const { return _config->CastSpellParamInt1; }
    const std::string& CastSpellParamString1() const { return _config->CastSpellParamString1; }

    // Null for an unarmed monster. The monster keeps its share of the weapon, so callers get a
    // plain pointer without ownership.
    WeaponData* GetCurrentWeapon() const override { return _currentWeapon.get(); }

    // Without a weapon, its projectile goes by its own id.
    std::string GetWeaponSpriteName() const override { return HasWeapon() ? Character::GetWeaponSpriteName() : Id(); }

    // ---- Protections.

    ProtectionType GetProtectionType() const { return _config->ProtectionType; }
    // Its meaning depends on the protection: the combo count that gets through for the combo
    // kinds, the period in rounds for a Block guard, and nothing for a diver.
    int ProtectionParamInt1() const { return _config->ProtectionParamInt1; }
    // A raised guard counts here through BlockingCombos, whatever the row's protection. The
    // Teleport kind does not, as it ignores the combo count.
    bool HasComboProtection() const override { return BlockingCombos() || SupportsTeleportCombos(); }
    bool BlockingCombos() const;

    // What it would do about a blow that follows this many others.
    bool Blocks(AttackType attackType, int comboCount) const;
    // With a parameter of 2, combo counts 0 and 1 miss and 2 lands. This is a pure test: it
    // neither moves the monster nor asks whether the opposite cell is free.
    bool SlipsAway(int comboCount) const { return SupportsTeleportCombos() && comboCount < ProtectionParamInt1(); }

    bool IsUnderwater() const override;
    // Called by MonsterProtection::Attach for the kinds that have a component. For the others the
    // behaviour stays null, which the move hooks allow for.
    void SetProtectionBehaviour(const Ref<MonsterProtection>& protection);

    bool SupportsTeleport() const { return SupportsTeleportCombos() || SupportsTeleportTurn(); }
    bool SupportsTeleportCombos() const { return GetProtectionType() == ProtectionType::CombosTeleport; }
    bool SupportsTeleportTurn() const { return GetProtectionType() == ProtectionType::Teleport; }
    // Stays true from a successful TeleportTo until the next round starts or the monsters' turn
    // ends, whichever resets it first.
    bool HasTeleported() const override { return _hasTeleported; }
    void ResetTeleportFlag() { _hasTeleported = false; }

    // False when the cell is missing or taken.
    bool TeleportTo(Cell* targetCell, Action onComplete);
    // Completes the running sequence instead of dropping it halfway through a fade.
    void DestroyTeleportSequence();

    // ---- The course of a fight.

    void OnIncomingAttack(Entity& fromEntity, int comboCount) override;

    // The coins that a hit knocks out of it: its share of the budget, and the rest with the killing blow.
    int ExpenseCoinsOnHit(int damage);

    void OnRoundStarted() override;
    void OnMonsterTurnEnded();
    void ResetLifeCountToLastAttack() override;
    AnimationState GetIdleAnimId() const override;
    void OnDead() override;
    void FadeOut();

protected:
    void OnPositionSet(Vec3 position) override;
    bool IsWeaponWeakAgainstMe(const WeaponData* weapon) const override;
    bool IsWeaponCriticalAgainstMe(const WeaponData* weapon) const override;
    // True when the blow is blocked or slipped. It also updates the combo flags, so it is no mere
    // query; Blocks and SlipsAway are.
    bool ApplyComboProtection(AttackType attackType, int comboCount) override;
    void OnDecreaseHPKilledMe() override;
    Routine OnPreMoveCR() override;
    Routine OnPostMoveCR() override;

private:
    void Init(const MonsterConfig& config, const Rewards& rewardsOnHit, CharacterVisual& visual,
              CharacterEvents& characterEvents, const CharacterStatBoost& statsBoost,
              std::shared_ptr<WeaponData> weapon, GridCircle& grid);
    bool TeleportAwayFrom(Character& attacker);
    bool IsFollowedBy(const Character& attacker) const;
    Routine AnnounceDodgeCR(Ref<Character> attacker, Vec3 position);

    const MonsterConfig* _config = nullptr;
    // Starts on the plain kind, so Kind() has something to return even before Init, unlike the
    // accessors that go through _config.
    const MonsterKind* _kind = &MonsterKinds::Plain();
    CharacterStatBoost _statsBoost;
    std::shared_ptr<WeaponData> _currentWeapon;
    Ref<MonsterProtection> _protectionBehaviour;
    // The full budget, fixed after Init as the base of each hit's share. The remaining count below
    // starts equal to it and goes down with every payment.
    int _coinsRewardOnHit = 0;
    int _coinsRewardOnHitRemaining = 0;
    bool _hasTeleported = false;
    // Carries the Teleport kind's decision from one blow to the next: raised by a blow that it did
    // not flee, lowered once it gets away.
    bool _willTeleport = false;
    Tween _teleportSequence;
};

}  // namespace pelrook
