// The monsters and bystanders of a level: it spawns them, runs their turn phase by phase, and clears away the dead.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"

namespace pelrook {

class Cell;
class Character;
class GameConfigs;
class GameController;
class Monster;
struct CharacterStatBoost;
struct MonsterConfig;
struct NPCConfig;
enum class CharacterStatusType;

class MonsterManager : public Tracked {
public:
    using Characters = std::vector<Ref<Character>>;

    // Gets the id of a character that has finished appearing.
    using SpawnCallback = Callback<const std::string&>;

    static constexpr float AppearDuration = 0.25f;

    // The delay that makes the members of a group follow one another.
    static float Stagger(int index) { return static_cast<float>(index) * 0.1f; }

    MonsterManager(GameController& controller, const GameConfigs& configs);

    // ---- Spawning. The character takes its cell at once, and grows into sight after the delay.

    Ref<Monster> SpawnMonster(float delay, Cell& cell, const MonsterConfig& config, const CharacterStatBoost& boost,
                              SpawnCallback after, bool isUnderwater);
    void SpawnNPC(float delay, Cell& cell, const NPCConfig& config, const CharacterStatBoost& boost,
                  SpawnCallback after);

    // Null for an unknown id.
    const MonsterConfig* GetConfig(const std::string& monsterId) const;

    // A copy, in the order of spawning, with the dead that have not been cleared away yet.
    Characters GetMonsters() const;

    // ---- The monsters' turn: bombs go off; attackers strike one by one, outermost first; movers walk together;
    // casters cast one by one.

    void PrepareMonsterTurn();

    // Both are true while there is a bomb to wait for.
    bool StartMonsterBombMode();
    bool HandlingBombMode();

    void StartMonsterAttackingPhase();
    void UpdateAttackingMonsters();
    bool AreMonstersAttacking() const { return !_attackingMonsters.empty(); }

    void StartMonsterMovingPhase();
    void UpdateMovingMonsters();
    bool AreMonstersMoving() const { return !_movingMonsters.empty() && !AreMonstersAttacking(); }

    void StartMonsterCastingPhase();
    void UpdateCastingMonsters();
    bool AreMonstersCastingSpell() const { return !_castingMonsters.empty(); }

    // The spell being cast has done its work.
    void OnCastingEnded();

    // Decides who attacks or casts in the next turn.
    void OnMonsterTurnEnded();

    // Every frame, in any turn state.
    void HandleMonstersAttack();

    // ---- Rounds and statuses

    void StartRound(int roundCount);
    void OnGameIdle();

    // A status has expired when it has no turns left.
    bool HasExpiredStatus(CharacterStatusType status) const;
    void LiftExpiredStatus(CharacterStatusType status);

    // ---- Questions about the living

    bool IsHeroTargeted() const;
    int GetWaitingToAttackCount() const;

    // An empty id stands for any.
    int GetWaitingToCastSpellCount(const std::string& monsterId) const;
    bool AreMonstersIdle() const;

    // Bystanders and locked chests do not count.
    bool AreMonstersAllDead() const;
    int GetAliveMonsterCount() const;
    bool IsThereChest() const;

    // ---- Orders to all

    void HideAllTargetsOverMonsters();
    void ResetAttackCount();
    void ResetTeleportFlag();
    void PushAllMonstersBack(int layerCount);
    void CancelAllWaitingToAttackMonster();

    // They shrink away and die.
    void HideAndWillMonsters();

    // Destroys those who are dead or off the board, once they have stopped animating.
    void CleanMonsters();

private:
    Characters Living() const;
    Characters OnBoard() const;

    void Place(Character& character, Cell& cell, const char* tag);
    void Enrol(Character& character, float delay, SpawnCallback after);

    bool LightFuse(const Character& bomb) const;
    bool TryStartAttack(Character& attacker);
    void OnMoveEnded(Character& mover) const;
    bool TryStartCast(Character& caster);
    bool MayWaitToAttack(const Character& character) const;
    bool IsEyeFacingStone(const Monster& monster) const;
    void Schedule(Monster& monster) const;

    void OnRoundStarted();
    void OnRoundEnded();
    void OnWaiting(Character& character, bool isWaiting);
    void OnCharacterStatusChanged(Character& character, CharacterStatusType status, bool enabled);
    void OnMonsterMoved() const;

    GameController& _game;
    const GameConfigs& _configs;
    Characters _monsters;

    // This turn's work. Of attackers and casters, the first is the one acting.
    Characters _movingMonsters;
    Characters _attackingMonsters;
    Characters _castingMonsters;
    int _spawnCount = 0;
};

}  // namespace pelrook
