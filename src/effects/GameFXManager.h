// A battle's feedback: it answers the level's events with sounds, effects and camera shakes, and decides nothing.
#pragma once

#include <initializer_list>
#include <string>

#include "effects/FX.h"
#include "engine/core/Event.h"

namespace pelrook {

// Declarations are enough for types used here by reference, pointer or Ref, and they keep the
// heavy headers in the .cpp. A type held by value, as FX is, needs its full header.
class AmbianceFX;
class Camera;
class Character;
class CommonFXManager;
class Reward;
struct AttackReport;
struct CharacterEvents;
struct DamageReport;
struct GameEvents;
struct QuestEvents;
// An enum class declared without a base is complete with int beneath it, so it can be passed by
// value here. Its definition must keep int as well.
enum class CharacterStatusType;
enum class SpellType;

// Handlers are private and run only through the subscriptions that Init makes, on the thread of
// control of whoever raises the event.
class GameFXManager : public Component {
public:
    void Init(CommonFXManager& commonFXManager, GameEvents& gameEvents, CharacterEvents& characterEvents,
              QuestEvents& levelQuestEvents, Camera& camera);

private:
    // Defined in the .cpp, so it can be used only there; a call from another source file would not
    // link.
    template <class... Args>
    void PlayOn(Event<Args...>& event, const char* sound, float volume = 1);
    void Play(const std::string& sound, float pitch = 1, float volume = 1) const;
    void PlayAt(const char* sound, std::initializer_list<float> delays);
    void ShakeCamera(float strength, int vibrato, float randomness);

    void ListenToLevel(GameEvents& events);
    void ListenToTraps(GameEvents& events);
    void ListenToCharacters(CharacterEvents& events);
    void ListenToSpecialAttacks(CharacterEvents& events);

    void OnLevelFinished(bool hasWon, bool isHeroDead);
    void OnLootDrop(Vec3 position, const std::string& lootId);
    void OnLootPickup(const std::string& lootId, const std::shared_ptr<Reward>& reward);
    void OnHeroRevived();
    void OnExplosion(Vec3 position);

    void OnDamaged(const DamageReport& hit);
    void ShowHit(Character& defender, const DamageReport& hit);
    void PlayHitSounds(const DamageReport& hit);
    void OnAttackThrown(const AttackReport& attack);
    void PlayHeroAttack(Character& hero, const AttackReport& attack);
    void PlayMonsterAttack(Character& monster, const AttackReport& attack);
    void OnDodged(Character& attacker, Character& defender, Vec3 position);
    void OnSkillActivated(Character& activator, Vec3 position);
    void OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool isGained);
    void OnPreCastingSpell(Character& caster, SpellType spell);
    void OnPetrificationStarted(Character& attacker, Vec3 position);
    void ReleaseGas(Vec3 position, float degrees, float scale);

    // Also handed to AmbianceFX::Create when a game starts.
    pelrook::FX _fx;
    Ref<CommonFXManager> _commonFXManager;
    Ref<Camera> _camera;
    Vec3 _cameraDefaultPos{0};
    // Empty before the game starts, after the level ends and when none was made for the world, so
    // test it before use.
    Ref<AmbianceFX> _ambianceFX;

    // The pop-ups of passive skills come left and right in turn.
    float _passiveFXOffset = -1;
};

}  // namespace pelrook
