/*
 * Sets a battle up, starts it and drives it frame by frame. Init builds the event hubs, the board
 * and the state, then selects a level; SetLevel can swap that level and its hero until StartGame
 * finds the screens, builds the managers around the current hero and announces the start. From
 * then on OnUpdate runs the turn states and the monsters' attacks for as long as the shared
 * GameState says that the game has started. What is registered with the quests and the analytics
 * is taken back on destruction.
 */
#include "battle/GameController.h"

#include "battle/GameInputController.h"
#include "battle/GameLevelManager.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/GameStats.h"
#include "battle/loot/LootDropManager.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/monsters/WaveController.h"
#include "battle/traps/TrapManager.h"
#include "characters/Hero.h"
#include "characters/objects/MapObjectsManager.h"
#include "characters/visual/CharacterVisual.h"
#include "characters/weapons/WeaponShapes.h"
#include "common/audio/GameMusicManager.h"
#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "effects/FloatingTextManager.h"
#include "effects/GameFXManager.h"
#include "effects/world/WorldRenderer.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/account/PlayerStatsManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/quests/LevelQuestManager.h"
#include "player/quests/NonLevelQuestManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

// The camera of the scene that the node stands in, or the first anywhere when that scene has none.
Camera& SceneCamera(const Node& node) {
    const Node* root = &node;
    while (root->ParentNode()) root = root->ParentNode();
    const Ref<Camera> own = root->GetInChildren<Camera>();
    return own ? *own : *Scenes::FindComponent<Camera>();
}

}  // namespace

PELROOK_COMPONENT(GameController);

// Defaulted here and not in the header, where the managers held by unique_ptr are only declared
// and could not be destroyed.
GameController::GameController() = default;
GameController::~GameController() = default;

void GameController::Describe(Fields& fields) {
    fields.Child(_worldRenderer, "Stage");
}

void GameController::Init(Player& player, CommonFXManager& commonFX) {
    _player = player;
    _events = std::make_unique<GameEvents>();
    _characterEvents = std::make_unique<CharacterEvents>();
    // The setting is read at each jolt, so a change to it counts from the next one.
    _characterEvents->JoltEvent.Subscribe(this, [this] {
        if (_player->SettingsManager().HapticFeedbackEnabled()) Device::Vibrate(Haptic::Light);
    });
    _stats = std::make_unique<GameStats>(*_events);
    _grid = std::make_unique<GridCircle>();
    _gameState = GetNode().Add<GameState>();
    // Needs the two hubs, the grid and the state made above: the hero is created on them and the
    // level's quests register with them.
    SetLevel(player.LevelManager().GetCurrentLevel());
    _fsm = std::make_unique<GameStateMachine>(*this);
    player.GetNonLevelQuestManager().RegisterGameEvents(*_events);

    GetNode().Add<FloatingTextManager>()->Init(*_characterEvents);

    // The camera may not have woken yet, so it is not asked for as the main one; and a loading screen kept across
    // scenes has one of its own, which goes with it.
    GetNode().Add<GameFXManager>()->Init(commonFX, *_events, *_characterEvents, player.GetLevelQuestManager().Events,
                                         SceneCamera(GetNode()));
    _lootDropManager = GetNode().Add<LootDropManager>();
    _lootDropManager->Init(player.GetRewardFactory(), player.Configs().Monsters, *_characterEvents, *_events,
                           *_gameState, player.GetBoostManager());
    // Heard from here on, also before the start; until then a change reaches the hero but not the
    // HUD.
    player.HeroManager().Events.WeaponsUpdatedEvent.Subscribe(this, &GameController::OnWeaponsUpdated);
}

// Everything that can refuse the level comes before ReleaseLevel, so a false return has changed
// nothing. After that the order matters: the old level lets go of the hub, the new one is stored,
// and only then is the hero built from it.
bool GameController::SetLevel(std::shared_ptr<LevelData> level) {
    if (!level) {
        Log::Warning("GameController::SetLevel() there is no stage to play");
        return false;
    }
    const std::string& heroId = level->GetWorldData().Profile.CurrentHeroId;
    // A world whose profile names no hero is played with the default one.
    HeroData* hero = _player->HeroManager().GetHeroData(heroId.empty() ? HeroConfigs::DefaultHeroId : heroId);
    if (!hero) {
        Log::Warning("GameController::SetLevel() there is no hero to play {}", level->Id);
        return false;
    }
    ReleaseLevel();
    // Stored before SetHero, which asks _level whether the hero is under water.
    _level = std::move(level);
    SetHero(*hero);

    _level->RegisterGameEvents(*_events);
    // The quests are not owned here, so their handlers are tied to this lifetime and not to the
    // controller's. Ending it cuts off the quests of a level that has been replaced.
    const Tracked* life = _levelLife.Begin();
    for (const auto& quest : _level->MainQuests()) {
        quest->CompletedEvent.Subscribe(life, this, &GameController::OnMainQuestCompleted);
    }
    if (const auto quest = _level->SecondaryQuest()) {
        quest->CompletedEvent.Subscribe(life, this, &GameController::OnSecondaryQuestCompleted);
    }
    _gameState->Init(*_player, *_hero, _level);
    UpdateWorld(_level->WorldId);
    return true;
}

// Does nothing before the first level. _level itself stays set, for SetLevel to overwrite. After a
// normal close OnEndGame has already unregistered the level and OnDestroy comes through here
// again, so UnRegisterGameEvents has to bear a second call.
void GameController::ReleaseLevel() {
    if (!_level) return;
    _levelLife.End();
    _level->UnRegisterGameEvents(*_events);
}

void GameController::SetHero(HeroData& heroData) {
    // The whole node goes, with all that hangs on it, so a reference taken before a SetLevel must
    // be fetched again.
    if (_hero) _hero->GetNode().Destroy();
    _hero = Hero::Create(heroData, *_characterEvents, _player->HeroManager().GetCardEvents(),
                         _player->GetBoostManager(), _level && _level->IsUnderwater(), *_grid);
    _hero->SetItemInventory(_player->ItemInventory());
    Node& node = _hero->GetNode();
    node.Name = heroData.Id();
    node.SetParent(GetNode());
    node.SetPosition(Vec3(0));
    _hero->SetPosition(Vec2(0));
    _hero->SetTag(Character::HeroTag);
    _hero->SetCollisionLayer(GameConstant::Layer_Hero);
    // Stays hidden until PrepareGame, so levels can be changed before the start without showing
    // the hero.
    node.SetActive(false);
}

void GameController::UpdateWorld(const std::string& worldId) {
    _worldRenderer->Init(worldId);
}

void GameController::SetReadyToStart() {
    if (_isReadyToStart) Log::Warning("SetReadyToStart() is already ready!");
    _isReadyToStart = true;
}

void GameController::PrepareGame() {
    _hero->SetActive(true);
}

// OnUpdate stays idle until HasGameStarted is set near the end, so all that it drives has been
// built by then. A step added here belongs before that flag if the turn states or the monsters
// rely on it.
void GameController::StartGame() {
    // Each of the three may be missing from the scene, so every use has to test it first.
    _hud = InterfaceRef<IBattleHud>::FindInScene();
    _continuePopup = InterfaceRef<IContinuePopup>::FindInScene();
    _analytics = InterfaceRef<IBattleAnalytics>::FindInScene();

    PlayGameMusic();
    if (_analytics) _analytics->RegisterGameEvents(*_events);

    // Registering again puts them behind the quests of the level that has been chosen since.
    _player->GetNonLevelQuestManager().RegisterGameEvents(*_events);
    const int specialPowerTarget = _player->Configs().App.GetValue(AppConfigKey::SpecialPowerComboRequirement, 10);
    _gameState->SpecialPowerTargetPoints = static_cast<float>(specialPowerTarget);
    // Comes before the HUD is handed the controller, whose accessors dereference these managers
    // without a check.
    BuildManagers();
    if (_hud) _hud->Init(*this);

    const auto weapons = _player->WeaponManager().GetWeapons(_player->HeroManager().EquippedWeaponIds());
    // Called by hand, because the event only tells of later changes. It equips the hero before
    // GetCurrentWeapon is read below. The HUD gets no UpdateWeapons call from it, as
    // HasGameStarted is still false.
    OnWeaponsUpdated(weapons);
    GetNode().Add<GameInputController>()->Init(*this);
    _weaponShapes = GetNode().Add<WeaponShapes>();
    _weaponShapes->Init(*_hero->GetCurrentWeapon(), _hero->Visual().WeaponShape1(), _hero->Visual().WeaponShape2(),
                        _hero->GetStatus());
    SubscribeToCharacters();
    _events->GameAbandonedEvent.Subscribe(this, &GameController::OnGameAbandoned);

    _stats->OnGameStarted();
    // Whoever should hear the start must be registered by now, as the analytics and both kinds of
    // quest are.
    _events->GameStartedEvent.Raise(*_level);
    _player->StatsManager().OnGameStarted(_hero->Id(), weapons);
    if (_hud) _hud->UpdateDebugHUD();
    _gameOverManager = GetNode().Add<GameOverContinueManager>();
    _gameOverManager->Init(*_player, *_events, _continuePopup);

    // Gives the state machine its start before the flag below lets OnUpdate run it.
    _fsm->OnReady();
    _gameState->HasGameStarted = true;
    SetLevelInProgress(true);
}

// The managers are given the hero and the level of this moment, so a SetLevel after this would
// leave them with a destroyed hero. The monster manager comes first because the wave controller is
// initialised with it.
void GameController::BuildManagers() {
    _monsterManager = std::make_unique<MonsterManager>(*this, _player->Configs());
    _waveController = GetNode().Add<WaveController>();
    _waveController->Init(*_monsterManager, *_gameState, *_grid, *_events);
    _mapObjectsManager = std::make_unique<MapObjectsManager>(*_events, *_hero);
    _trapManager = std::make_unique<TrapManager>(*_events, *_hero);
    _gameLevelManager = GetNode().Add<GameLevelManager>();
    _gameLevelManager->Init(*_level, *_hero);
}

void GameController::PlayGameMusic() const {
    GameMusicManager& music = GameMusicManager::Instance();
    // A boss level has music of its own and no ambiance. ReviveHeroStart calls this too, to
    // replace the game over music.
    if (_level->IsBossLevel()) return music.PlayMusicBattleBoss();
    music.PlayMusicBattle();
    music.PlayAmbiance(_level->WorldId);
}

// On the disk at once: the next start finds it still set if the process is killed.
void GameController::SetLevelInProgress(bool isInProgress) {
    Preferences::SetInt(GameStartedKey, isInProgress ? 1 : 0);
    Preferences::Flush();
}

void GameController::OnWeaponsUpdated(const std::vector<WeaponData*>& weapons) {
    _hero->UpdateEquippedWeapons(weapons);
    if (_gameState->HasGameStarted && _hud) _hud->UpdateWeapons(weapons);
}

void GameController::OnUpdate() {
    // There is no state before Init, and StopPlay clears the flag again, so nothing here runs once
    // the level has been closed or abandoned.
    if (!_gameState || !_gameState->HasGameStarted) return;
    _fsm->Update();
    _monsterManager->HandleMonstersAttack();
}

// The player's quests and the analytics outlive the hub, and must not keep it.
void GameController::OnDestroy() {
    ReleaseLevel();
    // Without a player Init has never run, and there is no hub to unregister from. The hub is
    // destroyed with the controller, so this cannot be left for later.
    if (_player) _player->GetNonLevelQuestManager().UnRegisterGameEvents(*_events);
    if (_analytics) _analytics->UnregisterGameEvents(*_events);
}

GameState& GameController::State() const {
    return *_gameState;
}

Hero& GameController::GetHero() const {
    return *_hero;
}

Player& GameController::GetPlayer() const {
    return *_player;
}

const std::string& GameController::LevelTitle() const {
    return _level->LevelTitle;
}

LootDropManager& GameController::GetLootDropManager() const {
    return *_lootDropManager;
}

WorldRenderer& GameController::GetWorldRenderer() const {
    return *_worldRenderer;
}

WaveController& GameController::Waves() const {
    return *_waveController;
}

WeaponShapes& GameController::GetWeaponShapes() const {
    return *_weaponShapes;
}

GameOverContinueManager& GameController::GameOverManager() const {
    return *_gameOverManager;
}

}  // namespace pelrook
