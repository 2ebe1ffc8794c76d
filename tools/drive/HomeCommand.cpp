// The script command `home`: from wherever the game is (the boot, a story, a fight, its results, a popup) it taps its
// way to the idle home screen, as a player who only wants the map back would.
#include "battle/GameController.h"
#include "battle/GameOverContinueManager.h"
#include "battle/GameState.h"
#include "battle/MiniMapState.h"
#include "drive/Autoplayer.h"
#include "drive/Script.h"
#include "engine/scene/Scenes.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {
namespace {

// Longer than any stage with its intro, results and the map's replay.
constexpr float Patience = 900;

// How long it looks at a screen before it taps again.
constexpr float Glance = 0.25f;

// A reveal of the map's chests may follow the map's replay by a moment, so the screen counts as idle only once it has
// stayed so for a while. The page of a world that is ready to be unlocked is idle too: it has no Play.
constexpr float IdleSeconds = 1.5f;

bool IsHomeIdle(const Driver& driver) {
    const Ref<UIHomePanel> home = UIHomePanel::Instance();
    return Scenes::CurrentName() == "Game" && home && home->GetNode().IsActive() &&
           UIMenuStack::Instance().Peek() == home && !MiniMapState::Pending() &&
           (driver.CanTap("Play") || driver.CanTap("Unlock")) && !driver.IsVisible("TapToContinue");
}

bool IsFightGoingOn() {
    const Ref<GameController> game = Scenes::FindComponent<GameController>();
    return game && game->IsReadyToStart() && game->FSM().CurrentState() && !game->State().HasGameEnded &&
           !game->GameOverManager().IsOfferActive();
}

// What leads away from each screen: the notice of a saved game that could not all be read acknowledged, tutorials
// on, the offer of a revive declined, stories and results closed. None when nothing on the screen does.
std::optional<Target> TheWayOn(const Driver& driver) {
    for (const Target& target :
         {Target("Understood"), Target("TutorialNext"), Target::Text("GET UP!"), Target::Text("TO BATTLE!"),
          Target("Skip"), Target("TapToContinue"), Target("Close")}) {
        if (driver.CanTap(target)) return target;
    }
    return std::nullopt;
}

// A story, the intro's or that of a first fall, shows its way on only on its last page.
bool IsStoryShown(const Driver& driver) {
    return Scenes::CurrentName() == "StoryIntro" || driver.IsVisible("UIMenuStory");
}

Piece GoHome(Driver& driver, Arguments&) {
    float waited = 0;
    float idle = 0;
    while (idle < IdleSeconds) {
        if (waited > Patience) throw DriveError("The home screen was not reached");
        if (IsHomeIdle(driver)) {
            idle += Glance;
        } else if (idle = 0; IsFightGoingOn()) {
            Autoplayer autoplayer({.Seed = driver.Seed()});
            co_await autoplayer.FightCR(driver);
            continue;
        } else if (const std::optional<Target> wayOn = TheWayOn(driver)) {
            co_await driver.TapCR(*wayOn);
        } else if (IsStoryShown(driver)) {
            co_await driver.DragCR({900, 960}, {180, 960});
        }
        co_await driver.WaitCR(Glance);
        waited += Glance;
    }
}

const Command HomeCommand("home", GoHome);

}  // namespace
}  // namespace pelrook
