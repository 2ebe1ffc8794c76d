// The characters that never fight: a bystander that walks the board, and a chest that stands on it.
#pragma once

#include "characters/Character.h"
#include "data/ChestConfigs.h"
#include "data/LevelData.h"
#include "data/NPCConfigs.h"

namespace pelrook {

// Both classes answer Character's virtual questions, mostly with constants and otherwise from a
// config entry that they point to without owning. The bystander also holds a stat boost by value,
// which in these getters changes its HP maximum alone. Its damage, attempt count and CanAttack
// agree with one another, so they have to change together.
class NPC : public Character {
public:
    static Ref<NPC> Create(const NPCConfig& config, CharacterEvents& characterEvents,
                           const CharacterStatBoost& statsBoost, GridCircle& grid);

    bool IsNPC() const override { return true; }
    const std::string& Id() const override { return _config->Id; }
    const std::string& Name() const override { return _config->Name; }
    float AttackMovementDuration() const override { return 0.2f; }
    float RunningSpeed() const override { return 2.25f; }
    float MissRate() const override { return 0; }
    float GetDodgeRate(AttackType) const override { return _config->DodgeRate; }
    // The bonus is a factor, applied as a float and rounded once at the end: 15 HP with 1.25 gives
    // 18.75, hence 19.
    int HPMax() const override { return RoundToInt(static_cast<float>(_config->HP) * _statsBoost.HPBonus); }
    int ComputeDamage() const override { return 0; }
    int DamageToWeapon() const override { return 0; }
    int AttackAttemptCountMax() const override { return 0; }
    bool CanAttack() const override { return false; }
    bool CanLevelUp() const override { return false; }

    void OnRoundStarted() override;
    void OnDead() override;
    void FadeOut();

private:
    // A plain pointer: it must be set before the first getter runs, and the config must outlive
    // the character, since Id and Name return references into it.
    const NPCConfig* _config = nullptr;
    CharacterStatBoost _statsBoost;
};

// One of the player's chests. Those that stand in a stage are monsters.
class Chest : public Character {
public:
    static Ref<Chest> Create(const ChestConfig& config, CharacterEvents& characterEvents, GridCircle& grid);

    const std::string& Id() const override { return _config->Id; }
    const std::string& Name() const override { return _config->Name; }
    float AttackMovementDuration() const override { return 0; }
    float RunningSpeed() const override { return 0; }
    float MissRate() const override { return 0; }
    float GetDodgeRate(AttackType) const override { return 0; }
    int ComputeDamage() const override { return 0; }

private:
    // Held on the same terms as the bystander's config.
    const ChestConfig* _config = nullptr;
};

}  // namespace pelrook
