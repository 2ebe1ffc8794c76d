// Runs the level being played. It owns everything that belongs to the level, and is what the turn states, the attacks
// and the screens act through. One controller plays one level: the scene is reloaded before the next. Its bodies are in
// GameController.cpp (setting up), GameControllerRound.cpp and GameControllerEnd.cpp.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleScreens.h"
#include "battle/turns/GameStateMachine.h"
#include "characters/attacks/IBattlefield.h"
#include "engine/scene/InterfaceRef.h"
#include "services/analytics/IBattleAnalytics.h"

namespace pelrook {

class Cell;
class Character;
class CommonFXManager;
class GameLevelManager;
class GameStats;
class GridCircle;
class Hero;
class HeroData;
class LootDropManager;
class MapObjectsManager;
class MonsterManager;
class Player;
class Trap;
class TrapManager;
class WaveController;
class WeaponShapes;
class WorldRenderer;
struct CharacterEvents;
struct DamageReport;
struct MiniMapState;
enum class CharacterStatusType;
enum class GameEndingReason;
enum class SpellType;

class GameController : public IBattlefield {
public:
    // The preference that is 1 while a level is being played.
    static constexpr const char* GameStartedKey = "GameStarted";

    GameController();
    ~GameController() override;

    // ---- Setting up, in the order of the calls

    // Builds what does not depend on the level, for the player and the level selected on the map; the effects play
    // through the shared sound and effect player.
    void Init(Player& player, CommonFXManager& commonFX);

    // Replaces the hero too, so nobody may keep the old one. False, with a warning, for no stage or a stage that has no
    // hero to play it, and the level in hand is kept.
    bool SetLevel(std::shared_ptr<LevelData> level);
    void SetReadyToStart();
    bool IsReadyToStart() const { return _isReadyToStart; }

    // Shows the hero.
    void PrepareGame();
    void StartGame();

    // Gives the stage another world's look.
    void UpdateWorld(const std::string& worldId);

    // ---- What it holds from Init on

    GameStateMachine& FSM() const { return *_fsm; }
    GameEvents& Events() const override { return *_events; }
    CharacterEvents& GetCharacterEvents() const { return *_characterEvents; }
    GameStats& Stats() const { return *_stats; }
    GridCircle& Grid() const { return *_grid; }
    GameState& State() const;
    Hero& GetHero() const;
    Player& GetPlayer() const;
    const std::shared_ptr<LevelData>& Level() const { return _level; }
    const std::string& LevelTitle() const;
    LootDropManager& GetLootDropManager() const;
    WorldRenderer& GetWorldRenderer() const;

    // ---- What it holds from StartGame on

    InterfaceRef<IBattleHud> Hud() const { return _hud; }
    MonsterManager& Monsters() const { return *_monsterManager; }
    TrapManager& Traps() const { return *_trapManager; }
    MapObjectsManager& MapObjects() const { return *_mapObjectsManager; }
    WaveController& Waves() const;
    WeaponShapes& GetWeaponShapes() const;
    GameOverContinueManager& GameOverManager() const;

    // ---- The round

    void StartRound();
    void StartLastTurnAnim();
    bool IsLevelLastTurnAnimOver() const;

    // A turn for the hero alone, which is not counted as a round.
    void StartBonusRound();
    void PreEndRound();
    void EndRound();

    // ---- Statuses. One has expired when it has no turns left.

    // The hero's or a monster's; only the hero is asked about electrocution.
    bool HasExpiredStatus(CharacterStatusType status) const;
    void LiftExpiredStatus(CharacterStatusType status);
    void LiftAllHeroStatuses();

    // ---- The monsters' turn: the steps that involve more than the monster manager

    void UpdateAttackingMonsters();
    void UpdateCastingMonsters();
    void OnMonsterTurnEnded();
    bool IsMonsterTurnEnded() const;

    // ---- Spawns. Each answers whether it has begun one, in which case a message follows.

    bool MustSpawnMapObjects() const;
    bool SpawnMapObjects();
    bool MustSpawnMoreNPC() const;
    bool SpawnNPC();

    // ---- The hero's turn

    bool IsHeroIdle() const;
    bool IsHeroDead() const;
    bool IsHeroMoving() const;

    // Weapon presses count only while this is true.
    bool CanChangeWeapon() const;

    void OnIdle();
    void ShowWeaponsMenu();
    void HideWeaponsMenu();
    void ActiveWeaponsMenu();
    void DeactivateWeaponsMenu();
    void MaybeShowSkipButton();
    void HideSkipButton();

    // TutorialEnded follows, at once when there is no HUD.
    void ShowTutorial(TutorialType type);

    void StartRotation();
    void HideWeaponShape();

    // A tap on the board.
    void OnTouch();

    // Uses the boost up, and says so, if it is equipped.
    bool TryConsumeBoost(const std::string& boostId);

    // Each answers whether anything happened.
    bool CollectLoot();
    bool HandleTraps();
    bool CheckTrapCollision();

    void StartHeroAttackPhase();
    bool IsHeroDoneWithCharacterTargets() const;
    bool IsHeroAttackPhaseOver() const;
    void EndHeroAttackPhase();

    // ---- For the attacks

    Cell* GetCellAtPos(Vec2 position) const override;
    void AddTrap(Trap& trap) override;
    void ForceTrapExpiration(const std::string& groupName) override;
    std::vector<Ref<Character>> GetMonsters() const override;
    void OnCastingEnded() override;
    bool CheckTrapCollision(Cell* cell);

    // ---- The scripted sequences

    void StartIntroGameFlow();
    bool IsIntroGameFlowFinished() const;
    void StartMainQuestCompletedFlow();
    bool IsMainQuestCompletedFlowSeen() const { return _mainQuestCompletedFlow.has_value(); }
    bool IsMainQuestCompletedFlowFinished() const;
    void StartEndGameFlow();
    bool IsEndGameFlowFinished() const;

    // ---- Death and the end

    void OnHeroDead();

    // Without a popup to make the offer, it counts as declined.
    void ShowGameOverContinue();
    void ReviveHeroStart();
    void ReviveHeroEnd();
    void OnLevelFinished();

    // Closes the level as it stands: pays, records, saves and shows the results. Only the first call acts.
    void OnEndGame();

protected:
    void Describe(Fields& fields) override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetHero(HeroData& heroData);
    void ReleaseLevel();
    void BuildManagers();
    void SubscribeToCharacters();
    void PlayGameMusic() const;
    static void SetLevelInProgress(bool isInProgress);
    void OnWeaponsUpdated(const std::vector<WeaponData*>& weapons);

    void PrepareHeroTurn();
    void ResetStrike();
    void UpdateHeroTargetSign();
    void SetComboCountCurrent(int amount);

    void OnWeaponChanged(Character& character, const WeaponData& weapon, int slotIndex);
    void OnDamaged(const DamageReport& report);
    void OnMonsterDamaged(Character& monster, const WeaponData* weapon);
    void OnHeroHit(const WeaponData* weapon);
    void OnWaiting(Character& character, bool isWaiting);
    void OnAttackTrapBlocked(Character& attacker, Trap& trap);
    void OnTargetReached(Character& character);
    void OnPushedBack(Character& character);
    void OnCastingSpell(Character& caster, SpellType spell, const std::string& monsterId, int monsterCount);
    void OnMainQuestCompleted();
    void OnSecondaryQuestCompleted();

    void StopPlay();
    MiniMapState SumUpLevel(bool hasWon) const;
    void ShowEndGame();
    void MergeGameStats(GameEndingReason reason) const;
    void OnGameAbandoned();

    Ref<WorldRenderer> _worldRenderer;
    InterfaceRef<IBattleHud> _hud;
    InterfaceRef<IContinuePopup> _continuePopup;
    InterfaceRef<IBattleAnalytics> _analytics;

    // The hubs and the board come first, so that they outlive all that holds them.
    std::unique_ptr<GameEvents> _events;
    std::unique_ptr<CharacterEvents> _characterEvents;
    std::unique_ptr<GridCircle> _grid;
    std::unique_ptr<GameStats> _stats;
    std::unique_ptr<GameStateMachine> _fsm;
    std::unique_ptr<MonsterManager> _monsterManager;
    std::unique_ptr<MapObjectsManager> _mapObjectsManager;
    std::unique_ptr<TrapManager> _trapManager;

    Ref<Player> _player;
    std::shared_ptr<LevelData> _level;
    // What it hears of the quests of the stage that it plays.
    Lifetime _levelLife;
    Ref<Hero> _hero;
    Ref<GameState> _gameState;
    Ref<LootDropManager> _lootDropManager;
    Ref<WaveController> _waveController;
    Ref<GameLevelManager> _gameLevelManager;
    Ref<WeaponShapes> _weaponShapes;
    Ref<GameOverContinueManager> _gameOverManager;

    // Unset until they have been started.
    std::optional<RoutineHandle> _gameIntroFlow;
    std::optional<RoutineHandle> _mainQuestCompletedFlow;
    std::optional<RoutineHandle> _endGameFlow;

    // Each monster counts once, however often it is hit on its way to becoming a bomb.
    std::vector<Ref<Character>> _countedKills;
    int _comboCountCurrent = 0;
    bool _isReadyToStart = false;
};

}  // namespace pelrook
