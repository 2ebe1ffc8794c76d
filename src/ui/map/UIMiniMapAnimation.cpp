// The map's replay of the fight that has just ended: the record MiniMapState left by the battle.
#include "app/App.h"
#include "battle/MiniMapState.h"
#include "characters/Hero.h"
#include "common/events/MenuEvents.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/TransformExtensions.h"
#include "engine/core/Log.h"
#include "engine/text/Text.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/map/UIMiniMap.h"

namespace pelrook {

void UIMiniMap::OnFocusGained() {
    _hasFocus = true;
    StartStateAnimation();
}

void UIMiniMap::StartStateAnimation() {
    // The shared pointer is passed on into the routine, so the record stays readable through its
    // waits even after ClearPending.
    const std::shared_ptr<const MiniMapState> state = MiniMapState::Pending();
    // A record of another world is left for that world's map, so a page swiped to mid-replay does not play it again.
    if (!state || state->WorldId != _worldId) {
        // With nothing to play here, the map reports done at once, so the page does not wait for a
        // replay that will not come. A replay still running raises the event from
        // FinishStateAnimation instead.
        if (!_stateAnimationCR.IsRunning()) OnMiniMapAnimationDoneEvent.Raise();
        return;
    }
    // Focus can come back mid-replay; a second routine would move the same figure and raise the
    // win event again.
    if (_stateAnimationCR.IsRunning()) return;
    _stateAnimationCR =
        Routines::Start(this, StateAnimationCR(state), {this, [](const std::string& error) {
                                                            // The record stays, so the next focus gain tries again.
                                                            Log::Warning("StateAnimationCR because of {}", error);
                                                        }});
}

// Takes one of three courses: a win cheers and may walk on, a dead hero vanishes and reappears on
// the next index, and a living loser walks back sad. Each of them ends in FinishStateAnimation.
Routine UIMiniMap::StateAnimationCR(std::shared_ptr<const MiniMapState> state) {
    const bool isVillage = _worldId == WorldConfigs::WorldIdVillage;
    if (!_hero) {
        // Nothing to replay it with: the map hands control back all the same.
        FinishStateAnimation();
        co_return;
    }
    UpdateHeroParent(false);
    if (!state->HasCompletedMainQuest && !_hero->IsDead()) SetHeroSad();
    co_await Seconds(isVillage ? 0 : 0.7f);

    if (!MiniMapState::Pending()) {
        Log::Warning("Something went wrong.. State should not be null here, it has been reset too soon");
        co_return;
    }
    if (state->CanReceiveToken) {
        // With 2 looted, a bonus of 5 and a quest worth 3, winning without the secondary quest
        // raises 7, and losing with it done raises 5.
        WinAnimationEvent.Raise(state->LootKingTokenReceived +
                                (state->HasCompletedMainQuest ? state->BonusKingTokenReceived : 0) +
                                (state->HasCompletedSecondaryQuest ? state->KingQuestTokenReceived : 0));
    }
    PlayerWorldManager& worlds = Worlds();
    if (state->HasCompletedMainQuest) {
        SetHeroWin();
        App::Instance().GetMenuEvents().HeroVictoryEvent.Raise();
        co_await Seconds(isVillage ? 0.0f : state->CanReceiveToken ? 2.0f : 1.0f);
        if (state->WalksOnAfterWin(worlds)) co_await Routines::Start(this, MoveToCR(state->NextLevelIndex));
        if (worlds.CanNextWorldBeUnlockedNow()) co_await Seconds(isVillage ? 0.1f : 0.4f);
    } else if (_hero->IsDead()) {
        co_await Seconds(0.1f);
        _hero->ScaleToHide();
        DepopOverlayIcons(state->NextLevelIndex);
        co_await Seconds(0.25f);
        ReviveHero();
        App::Instance().GetMenuEvents().HeroRevivedEvent.Raise(Vec3(GetHeroPosition(state->NextLevelIndex), 0), *_path);
        co_await Seconds(0.5f);
        SetHeroIdle();
        // The field and the saved selection change together, so the map and the player's data
        // agree on where the figure stands.
        _currentLevelIndex = state->NextLevelIndex;
        worlds.SetLastSelectedLevelIndex(_worldId, _currentLevelIndex);
        UpdateHeroParent(true);
        co_await Seconds(1);
    } else {
        const bool dead = state->IsHeroDead;
        // The record's flag can differ from the live hero tested above. On index 0 a dead hero is
        // revived in place, with no closing of stages, walk or teleport.
        const bool teleport = dead && _currentLevelIndex > 0;
        if (_currentLevelIndex > 0) DepopOverlayIcons(state->NextLevelIndex);
        co_await Seconds(0.2f);
        if (teleport) {
            Log::Warning("I though it was an impossible PATH because dead hero was handled earlier...");
            _hero->ScaleToHide();
            co_await Seconds(0.25f);
            SetHeroIdle();
            ReviveHero();
            _currentLevelIndex = state->NextLevelIndex;
            worlds.SetLastSelectedLevelIndex(_worldId, _currentLevelIndex);
            UpdateHeroParent(true);
            co_await Seconds(0.75f);
        } else {
            if (_currentLevelIndex > 0) co_await Routines::Start(this, MoveToCR(state->NextLevelIndex));
            if (dead) ReviveHero();
            co_await Seconds(0.5f);
        }
    }
    FinishStateAnimation();
}

void UIMiniMap::FinishStateAnimation() {
    SetHeroIdle();
    // Listeners run while the record is still pending, so whoever needs it gone has to look later,
    // as the page does one frame on.
    OnMiniMapAnimationDoneEvent.Raise();
    MiniMapState::ClearPending();
    UpdateOverlayIcons();
}

void UIMiniMap::ReviveHero() {
    if (_hero) App::Instance().GetPlayer().HeroManager().ReviveHeroOnMiniMap(_hero->Id());
}

void UIMiniMap::DepopOverlayIcons(int untilLevelIndex) {
    const WorldProfile* profile = Worlds().GetWorldProfile(_worldId);
    // In a completed world no stage closes again.
    if (!profile || profile->Completed) return;
    // Stages up to the world's frontier stay open, even after a replayed early stage was lost.
    untilLevelIndex = std::max(untilLevelIndex, Worlds().LastUnlockedLevelIndex(_worldId));
    // Not awaited: the stages close while the replay goes on. With ten nodes, a next index of 1
    // and a frontier of 6, the limit becomes 6 and nodes 9, 8 and 7 close.
    _depopOverlay = StartRoutine(DepopOverlayIconsCR(untilLevelIndex));
}

// Closes from the far end backwards and stops before the limit; node 0 is never closed. Labels of
// inactive nodes are recoloured too, but without the pause between two nodes.
Routine UIMiniMap::DepopOverlayIconsCR(int untilLevelIndex) {
    const Color locked = *Color::Parse(LevelNumberDefaultColor);
    for (int j = static_cast<int>(_pathOverlay.size()) - 1; j >= 1 && j != untilLevelIndex; --j) {
        const Ref<UIMiniMapLevelOverlay> node = _pathOverlay[j];
        _pathLabel[j]->SetColor(locked);
        if (!node->GetNode().IsActiveSelf()) continue;
        TransformExtensions::BerpOut(node->GetNode(), 0.18f);
        // The node is switched off once its 0.18 s shrink is over. The next one starts after 0.075
        // s, so the shrinks overlap.
        RoutineExtensions::Execute(node, 0.18f, [node] {
            if (node) node->SetActive(false);
        });
        co_await Seconds(0.075f);
    }
    _depopOverlay = {};
}

}  // namespace pelrook
