// What a battle needs of the floors above it. Each interface is implemented by a component somewhere in the scene,
// active or not; a battle goes on without any that it does not find.
#pragma once

#include <memory>
#include <vector>

namespace pelrook {

class GameController;
class GameOverContinueManager;
class GameState;
class LevelData;
class Reward;
class WeaponData;
struct GameEvents;
enum class TutorialType;

namespace BattleTags {

// The root of the battle's interface, which is switched off when the results come up.
inline constexpr const char* GamePanel = "GamePanel";

// A tap counts for the board when this is the only graphic under it.
inline constexpr const char* TouchZone = "GameTouchZone";

// A Control that lets taps through to the board while it is not interactable.
inline constexpr const char* SpecialPowerButton = "SpecialPowerButton";

// Carries the IBattleIntroPanel.
inline constexpr const char* IntroBox = "GameIntroBox";

}  // namespace BattleTags

class IBattleHud {
public:
    virtual ~IBattleHud() = default;

    // Called once, before the first turn state. The controller gives the hero, the hubs, the state and the level.
    virtual void Init(GameController& controller) = 0;
    virtual void UpdateDebugHUD() = 0;
    virtual void HideHUD() = 0;

    // The three slots; null for an empty one.
    virtual void UpdateWeapons(const std::vector<WeaponData*>& weapons) = 0;
    virtual void ShowWeaponsMenu() = 0;
    virtual void HideWeapons(bool instantHide) = 0;
    virtual void ActiveWeaponsMenu() = 0;
    virtual void DeactivateWeaponsMenu() = 0;

    virtual void ShowSkipButton() = 0;
    virtual void HideSkipButton(bool instantHide) = 0;
    virtual void ShowTutorialQuestButton() = 0;
    virtual void HideTutorialQuestButton() = 0;

    // Marks the tutorial as seen, and sends TutorialEnded when it closes.
    virtual void ShowTutorial(TutorialType type) = 0;

    virtual void StartLastTurnAnim() = 0;
    virtual bool IsLevelLastTurnAnimOver() const = 0;
    virtual void ShowVictoryBanner() = 0;
};

class IBattleIntroPanel {
public:
    virtual ~IBattleIntroPanel() = default;

    virtual void StartAnim(bool isBossFight) = 0;
    virtual bool IsAnimOver() const = 0;
};

class IContinuePopup {
public:
    virtual ~IContinuePopup() = default;

    virtual void Init(GameOverContinueManager& offer) = 0;

    // Shows the popup, which starts the offer.
    virtual void ShowOffer() = 0;

    // Shows the card of what the shop has delivered during the battle.
    virtual void ShowPurchase(const std::shared_ptr<Reward>& reward) = 0;
};

class IResultsPopup {
public:
    virtual ~IResultsPopup() = default;

    // The pending MiniMapState has been written and the player saved by then.
    virtual void ShowResults(const std::shared_ptr<LevelData>& level, GameState& state) = 0;
};

}  // namespace pelrook
