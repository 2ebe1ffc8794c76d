/*
 * Coroutines that play the level's intro, the celebration of the main quests and the ending as
 * timed steps, with the helpers they share. Each runs until a co_await, hands control back, and
 * resumes after the pause or once a condition holds. EndGameFlow chains the private routines: the
 * board is cleared first, then victory or defeat is shown. The parameters are references, so the
 * controller and the hero must outlive a running flow.
 */
#include "battle/turns/GameFlows.h"

#include "battle/GameController.h"
#include "battle/GameState.h"
#include "battle/loot/LootDropManager.h"
#include "battle/monsters/MonsterManager.h"
#include "characters/Hero.h"
#include "characters/visual/CharacterVisual.h"
#include "common/audio/GameMusicManager.h"
#include "effects/FloatingText.h"
#include "engine/core/Log.h"

namespace pelrook {
namespace {

// A hero of stone or ice keeps its pose.
bool CanPose(const Hero& hero) {
    return !hero.IsPetrified() && !hero.IsFrozen();
}

Routine ClearBoardCR(GameController& game) {
    LootDropManager& loot = game.GetLootDropManager();
    // The extra pause applies only if rewards were in flight; otherwise the board is cleared at
    // once. Collecting comes after the wait, and a dead hero collects nothing.
    if (loot.IsAnimatingRewards()) {
        co_await Until([&] { return !loot.IsAnimatingRewards(); });
        co_await Seconds(0.4f);
    }
    if (!game.IsHeroDead()) loot.CollectAll();
    if (game.Hud()) game.Hud()->HideHUD();
    game.GetHero().Visual().HideUI();
    if (game.State().IsLevelWin()) game.Monsters().HideAndWillMonsters();
}

Routine VictoryCR(GameController& game) {
    if (game.Hud()) game.Hud()->ShowVictoryBanner();
    if (CanPose(game.GetHero())) game.GetHero().PlayAnim(AnimationState::IdleWeaponFound);
    co_await Seconds(1);
    ShowBanner("QUEST\nCOMPLETED!");
    co_await Seconds(1.65f);
}

Routine DefeatCR(Hero& hero) {
    // A dead hero is left as it is. The downcast pose is for one who lives but has failed the
    // quest.
    if (CanPose(hero) && !hero.IsDead()) hero.PlayAnim(hero.GetDowncastAnimId());
    ShowBanner(hero.IsDead() ? "GAME OVER" : "MAIN QUEST FAILED");
    co_await Seconds(2);
}

}  // namespace

Routine IntroGameFlow(GameController& game) {
    // The panel is looked up one frame later, not at the moment the flow starts.
    co_await NextFrame();
    const Ref<Node> box = Scenes::FindByTag(BattleTags::IntroBox);
    const auto panel = box ? InterfaceRef<IBattleIntroPanel>::FindIn(*box) : InterfaceRef<IBattleIntroPanel>();
    // Without a panel the flow ends here, so whoever waits for it is not held up.
    if (!panel) {
        Log::Warning("Can't find GameIntroBox");
        co_return;
    }
    panel->StartAnim(game.State().BossFight());
    co_await Until([&] { return panel->IsAnimOver(); });
}

Routine MainQuestCompletedFlow(GameController& game) {
    GameEvents& events = game.Events();
    Hero& hero = game.GetHero();
    GameMusicManager::Instance().StopMusic();
    co_await Seconds(0.3f);

    events.FlowMainQuestCompletedPart1Event.Raise();
    ShowBanner("MAIN QUEST\nCOMPLETED!", 0.7f);
    co_await Seconds(0.8f);

    // Read once and used again at the end, so the return to idle matches the pose even if the
    // hero's condition changes during the pauses.
    const bool canPose = CanPose(hero);
    hero.Visual().HideUI();
    if (canPose) {
        events.FlowMainQuestCompletedPart2Event.Raise();
        hero.PlayAnim(AnimationState::IdleWeaponFound);
    }
    co_await Seconds(1);

    // The button is offered before the bonus turn is announced. From start to end the pauses add
    // up to 3.8 seconds: 0.3, 0.8, 1, 0.6 and 1.1.
    if (game.Hud()) game.Hud()->ShowSkipButton();
    events.SkipButtonFirstAppearanceEvent.Raise();
    co_await Seconds(0.6f);

    ShowBanner("BONUS TURN!", 0.5f);
    GameMusicManager::Instance().ResumeLastMusicPlayed();
    co_await Seconds(1.1f);

    hero.Visual().ShowUI();
    if (canPose) hero.PlayIdleAnim();
}

Routine EndGameFlow(GameController& game) {
    co_await ClearBoardCR(game);
    co_await Seconds(0.75f);
    // Winning is not enough: a hero who died on a won level gets the defeat sequence with its GAME
    // OVER.
    if (game.State().IsLevelWin() && !game.IsHeroDead()) {
        co_await VictoryCR(game);
    } else {
        co_await DefeatCR(game.GetHero());
    }
}

void ShowBanner(std::string text, float staticDuration) {
    FloatingText::CreateScaleUp(std::move(text), {0, 3, -8}, Color::White, 1.5f, staticDuration);
}

}  // namespace pelrook
