// The controller's scripted sequences, the hero's death and revival, and the close of the level.
#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/GameStats.h"
#include "battle/MiniMapState.h"
#include "battle/monsters/MonsterManager.h"
#include "battle/turns/GameFlows.h"
#include "battle/turns/GameStateMessage.h"
#include "characters/Hero.h"
#include "characters/visual/CharacterVisual.h"
#include "common/audio/GameMusicManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "player/Player.h"
#include "player/account/PlayerStatsManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/quests/Quest.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {
namespace {

// False both for a flow that has not been started and for one still running, so polling before the
// start simply goes on waiting.
bool IsFinished(const std::optional<RoutineHandle>& flow) {
    return flow && !flow->IsRunning();
}

// A win moves on within the world, and a death falls back a stage unless the world has been completed.
int NextLevelIndex(const LevelData& level, bool hasWon, bool isHeroDead) {
    // From index 4 of a world not yet completed, a win leads to 5, a death to 3, and a loss with
    // the hero alive stays at 4. A win on the last level also stays, and a level whose
    // Config.Index is 0 has nothing to fall back to.
    const WorldData& world = level.GetWorldData();
    if (hasWon && !world.IsLastLevel(level.LevelIndex)) return level.LevelIndex + 1;
    if (isHeroDead && level.Config.Index >= 1 && !world.Profile.Completed) return level.LevelIndex - 1;
    return level.LevelIndex;
}

}  // namespace

void GameController::StartIntroGameFlow() {
    _gameIntroFlow = StartRoutine(IntroGameFlow(*this));
}

bool GameController::IsIntroGameFlowFinished() const {
    return IsFinished(_gameIntroFlow);
}

void GameController::StartMainQuestCompletedFlow() {
    // Storing the handle also marks the flow as seen: IsMainQuestCompletedFlowSeen only asks
    // whether it is set, and it is not reset here afterwards.
    _mainQuestCompletedFlow = StartRoutine(MainQuestCompletedFlow(*this));
}

bool GameController::IsMainQuestCompletedFlowFinished() const {
    return IsFinished(_mainQuestCompletedFlow);
}

void GameController::StartEndGameFlow() {
    _endGameFlow = StartRoutine(EndGameFlow(*this));
}

bool GameController::IsEndGameFlowFinished() const {
    return IsFinished(_endGameFlow);
}

void GameController::OnHeroDead() {
    _hero->Visual().SetRedTargetVisible(false);
    GameMusicManager::Instance().PlayGameOver();
}

void GameController::ShowGameOverContinue() {
    if (_continuePopup) return _continuePopup->ShowOffer();
    // Stands in for the popup's answer, so that whoever waits for one is not left waiting.
    _events->GameStateMessageEvent.Raise(GameOverContinueDeclinedMessage{});
}

// The first half of a revival takes back the loss, the music and the statuses. The event comes
// last, so its listeners find the hero already freed of them.
void GameController::ReviveHeroStart() {
    ResetStrike();
    _gameState->UndoLevelFailed();
    PlayGameMusic();
    LiftAllHeroStatuses();
    _events->HeroRevivedEvent.Raise();
}

void GameController::ReviveHeroEnd() {
    // Half the maximum, so 120 gives 60. The lower bound of 1 makes sure that even a tiny maximum
    // heals something.
    const int healAmount = std::max(1, RoundToInt(0.5f * static_cast<float>(_hero->HPMax())));
    _player->HeroManager().Heal(_hero->Data(), healAmount);
    // Raised before the push, while the monsters still stand where they were.
    _events->GameOverContinuePushBackEvent.Raise(_monsterManager->GetMonsters());
    _monsterManager->PushAllMonstersBack(1);
    _monsterManager->CancelAllWaitingToAttackMonster();
    _gameState->MaybeSetLevelCompleted();
}

// Only announces the outcome; paying and saving are left to OnEndGame. The win and the death are
// passed separately because a level can be lost with the hero alive.
void GameController::OnLevelFinished() {
    _events->LevelFinishedEvent.Raise(_gameState->IsLevelWin(), _hero->IsDead());
    if (_gameState->IsLevelWin()) {
        _hero->OnLevelCompleted();
    } else {
        _hero->OnLevelLost();
    }
}

void GameController::OnEndGame() {
    if (_gameState->HasGameEnded) return;
    // Sets HasGameEnded before anything else, so a second call, or an abandonment raised by the
    // steps below, returns at once.
    StopPlay();
    _hero->Visual().SetRedTargetVisible(false);
    _hero->UnregisterEvents();
    // The quests stop hearing the game here, so no event raised below can change their progress
    // before it is summed up.
    _level->UnRegisterGameEvents(*_events);
    _gameState->RedeemGatheredLoot();
    // Only ever set, so a later level without the reward does not clear it.
    if (_gameState->BossDeadRewardReceived) _level->GetWorldData().Profile.BossDeadRewardReceived = true;

    // A dead hero loses even if the level counts as won.
    const bool hasWon = !IsHeroDead() && _level->Win;
    // Has to come before OnLevelEnded, which applies the result to the progress that is read here.
    const MiniMapState result = SumUpLevel(hasWon);
    MiniMapState::SetPending(result);
    PlayerWorldManager& worlds = _player->WorldManager();
    worlds.OnLevelEnded(hasWon, *_level, IsHeroDead(), result.KingQuestTokenReceived, result.BonusKingTokenReceived,
                        result.LootKingTokenReceived);
    // Asked after OnLevelEnded, so the selection is settled against the updated progress.
    worlds.SetLastSelectedLevelIndex(result.WorldId, result.SettledLevelIndex(worlds));
    _stats->OnGameEnded();
    MergeGameStats(hasWon ? GameEndingReason::Win : GameEndingReason::Lost);
    _events->GameEndedEvent.Raise(hasWon, _gameState->GetLootGathered(), *_level);
    // Follows GameEndedEvent, so that what the player's quests make of it is saved too, and comes
    // before the results are shown.
    _player->Save();
    // From the first win on, the player would miss what is saved.
    if (hasWon) Device::KeepDataForGood();
    ShowEndGame();
}

void GameController::StopPlay() {
    SetLevelInProgress(false);
    _gameState->HasGameEnded = true;
    _gameState->HasGameStarted = false;
}

// Reads the world's progress as it is before the result is applied.
MiniMapState GameController::SumUpLevel(bool hasWon) const {
    const PlayerWorldManager& worlds = _player->WorldManager();
    const WorldData& world = _level->GetWorldData();
    const int index = _level->LevelIndex;
    // The result's IsHeroDead is also true for a level with Config.Index 0, however it ended,
    // while NextLevelIndex goes by the actual death. A world counts as newly completed only on the
    // first win of its last level; replaying that level later leaves the flag false.
    MiniMapState result{
        .WorldId = _level->WorldId,
        .HasCompletedMainQuest = hasWon,
        .HasCompletedSecondaryQuest = _level->SecondaryQuest() && _level->AreSecondaryQuestsCompleted(),
        .IsHeroDead = IsHeroDead() || _level->Config.Index == 0,
        .LastLevelPlayedIndex = index,
        .LastUnlockedLevelIndex = worlds.LastUnlockedLevelIndex(_level->WorldId),
        .NextLevelIndex = NextLevelIndex(*_level, hasWon, IsHeroDead()),
        .IsWorldNewlyCompleted = hasWon && world.IsLastLevel(index) && !world.Profile.Completed,
        .KingTokenAmount = worlds.GetKingTokenAmount(),
        .KingTokenChestIndex = worlds.GetCurrentChestIndex(),
    };
    // For a tutorial world the token amounts keep their defaults, and OnEndGame passes them on as
    // they are.
    if (world.Config.IsTutorial) return result;

    result.KingQuestTokenReceived = worlds.GetSecondaryQuestKingTokenRewardAmount(_level->WorldId, index);
    result.BonusKingTokenReceived = worlds.GetMainQuestKingTokenRewardAmount(_level->WorldId, index);
    result.LootKingTokenReceived = _gameState->GetLootAmount(LootConfigs::LOOT_KING_TOKEN);
    const bool questsPay = result.KingQuestTokenReceived > 0 || result.BonusKingTokenReceived > 0;
    const bool hasCompletedAny = _level->AreMainQuestsCompleted() || result.HasCompletedSecondaryQuest;
    // The quest amounts alone do not earn anything. With 2 from a quest, none completed and no
    // looted token this is false; a single looted token makes it true by itself.
    result.CanReceiveToken = (questsPay && hasCompletedAny) || result.LootKingTokenReceived > 0;
    return result;
}

void GameController::MergeGameStats(GameEndingReason reason) const {
    // The quest pointer is null for a level that has no secondary quest.
    _player->StatsManager().MergeGameStats(_stats->MonsterKilled, _stats->BestCombo, _level->SecondaryQuest().get(),
                                           reason);
}

void GameController::ShowEndGame() {
    if (const Ref<Node> panel = Scenes::FindByTag(BattleTags::GamePanel)) panel->SetActive(false);
    _events->GameQuitEvent.Raise();
    if (!_gameState->GetCardCollected().empty()) Log::Warning("Must handle the collected cards");
    // Without a popup the level is still closed, as everything was saved before this.
    if (const auto popup = InterfaceRef<IResultsPopup>::FindInScene()) popup->ShowResults(_level, *_gameState);
}

// What was gathered is lost. Play stops here, so that the level cannot also close before the scene has gone.
void GameController::OnGameAbandoned() {
    // Leaving after the close must not count as an abandonment on top of the result.
    if (_gameState->HasGameEnded) return;
    StopPlay();
    MergeGameStats(GameEndingReason::Abandon);
}

}  // namespace pelrook
