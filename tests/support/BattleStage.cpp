/*
 * Builds a battle without the game's screens and brings it to the start of a level. The scene
 * supplies the tagged nodes, and the fake screens note what they are asked to show and answer at
 * once, so that the fight does not wait for a player. StartStage depends on its order: load, run a
 * frame, connect the controller, seed, choose the level, prepare, start.
 */
#include "support/BattleStage.h"

#include "app/App.h"
#include "battle/GameOverContinueManager.h"
#include "battle/turns/GameStateMessage.h"
#include "data/HeroConfigs.h"
#include "effects/world/WorldRenderer.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "player/Player.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/events/GameEvents.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

// The nodes are found by their tags, so a changed tag breaks the lookup. FakeBattleScreens is not
// in the markup, since StartStage adds it to the intro box node.
constexpr const char* SceneXml = R"(
<Node>
  <Camera name="Camera"/>
  <GlobalLight name="GlobalLight"/>
  <Use template="Battle" name="Battle"/>
  <Canvas name="Canvas" SortingOrder="80">
    <CanvasScaler/>
    <Node name="Screens" tag="GameIntroBox"/>
    <FakeLootBar name="Coins" tag="LootCoinsInGameBar" pos="-460 640">
      <Node name="Icon" tag="LootCoinsTargetInGame"/>
    </FakeLootBar>
    <FakeLootBar name="Ruby" tag="LootRubyInGameBar" pos="-460 540">
      <Node name="Icon" tag="LootRubyTargetInGame"/>
    </FakeLootBar>
    <FakeLootBar name="KingToken" tag="LootKingTokenInGameBar" pos="-460 440">
      <Node name="Icon" tag="LootKingTokenTargetInGame"/>
    </FakeLootBar>
    <Node name="GamePanel" tag="GamePanel" anchor="stretch">
      <HitArea name="TouchZone" tag="GameTouchZone" anchor="stretch"/>
    </Node>
  </Canvas>
</Node>)";

}  // namespace

PELROOK_COMPONENT(FakeLootBar);

void FakeBattleScreens::ShowTutorial(TutorialType type) {
    Shown.Note("tutorial:" + ToString(type));
    // The tutorial counts as completed even when it is held; holding keeps back only the message
    // that it has ended.
    _controller->GetPlayer().TutorialManager().OnTutorialCompleted(type);
    if (!HoldsTutorials) _controller->Events().GameStateMessageEvent.Raise(TutorialEnded{});
}

void FakeBattleScreens::ShowOffer() {
    Shown.Note("offer");
    // Starts the offer at once, with no opening animation to wait for.
    _controller->GameOverManager().StartOffer();
}

void FakeBattleScreens::ShowResults(const std::shared_ptr<LevelData>&, GameState&) {
    Shown.Note("results");
    AreResultsShown = true;
}

BattleStage StartStage(Player& player, const std::string& worldId, int levelIndex, uint64_t seed,
                       const std::function<void()>& step) {
    PlayerWorldManager& worlds = player.WorldManager();
    // A hero that the test has already placed in this world stays.
    if (!worlds.HasHero(worldId)) worlds.SetHero(worldId, HeroConfigs::DefaultHeroId);
    Resources::AddTemplate("Scenes/TestBattle", SceneXml);
    Scenes::Load("TestBattle");
    // The scene's components are looked up only after a frame has run.
    step();
    BattleStage stage{Scenes::FindComponent<GameController>(),
                      Scenes::FindByTag(BattleTags::IntroBox)->Add<FakeBattleScreens>()};
    stage.Game->Init(player, App::Instance().FXManager());

    // Seeded after the scene is loaded and connected, so random draws made up to here do not
    // change the level's.
    Random::Seed(seed);
    WorldData* world = worlds.GetWorldData(worldId);
    const auto level = world ? player.LevelManager().GetLevelByIndex(*world, levelIndex) : nullptr;
    // An unknown world or level gives back a stage that is connected but not started, as does a
    // level that SetLevel refuses.
    if (!level) return stage;
    worlds.OnGameReadyToStart(*level);
    if (!stage.Game->SetLevel(level)) return stage;
    stage.Game->SetReadyToStart();
    stage.Game->GetWorldRenderer().ShowTarget();
    stage.Game->PrepareGame();
    step();
    stage.Game->StartGame();
    return stage;
}

}  // namespace pelrook
