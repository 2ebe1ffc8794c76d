// A world's path of ten stages on its map page, with the figure of the world's hero standing on the selected stage. A
// tap on a reachable stage walks the figure there and selects it; after a fight, the map replays what happened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class CanvasGroup;
class Hero;
class Image;
class PlayerWorldManager;
struct Sprite;
class Text;
class UIGameButton;
class UIMiniMapCheckpoints;
class UIWorldRenderer;
class WeaponData;
class WorldSkin;
struct MiniMapState;

// One stage's node on the path.
class UIMiniMapLevelOverlay : public Component {
public:
    Ref<UIGameButton> Button;
    Ref<Image> NodeImage;

    // The ring of the stage to play next.
    Ref<Image> SpecialIcon;

protected:
    void Describe(Fields& fields) override;
};

class UIMiniMap : public Component {
public:
    static constexpr int LevelOverlaySortingOrder = 101;
    static constexpr int LevelLabelSortingOrder = 102;
    static constexpr int LevelSpecialIconSortingOrder = 102;
    static constexpr int HeroDefaultSortingOrder = 104;
    static constexpr int HeroSortingOrderOffset = 2;
    static constexpr int HeroWeaponSortingOrderOffset = 1;
    static constexpr int CheckpointUISortingOrder = 107;
    static constexpr int MapFXSortingOrder = 108;
    static constexpr int CheckpointOfferUISortingOrder = 109;
    static constexpr int CheckpointFXUISortingOrder = 110;
    static constexpr const char* LevelNumberDefaultColor = "#9EB8A6";

    // Canvas units to a world unit of the figure.
    static constexpr float FigureScale = 150;
    static constexpr float StepSeconds = 0.3f;

    // The King Tokens that the level paid, for the page to fly from the figure.
    Event<int> WinAnimationEvent;
    Event<> OnMiniMapAnimationDoneEvent;

    void Init(const std::string& worldId, bool isUnlocked, const WorldSkin* skin);

    const std::string& WorldId() const { return _worldId; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    int LastUnlockedLevelIndex() const { return _lastUnlockedLevelIndex; }
    bool HasFigure() const { return bool(_hero); }
    bool IsMoving() const { return _isMoving; }
    bool IsAnimatingState() const { return _stateAnimationCR.IsRunning(); }
    const Ref<Hero>& GetHero() const { return _hero; }
    const std::vector<Ref<UIMiniMapLevelOverlay>>& Nodes() const { return _pathOverlay; }
    const std::vector<Ref<Text>>& Labels() const { return _pathLabel; }

    void FadeIn();
    void FadeOut();
    void Unlock(const std::string& unlockedWorldId);

    void OnFocusGained();
    void OnFocusLost() { _hasFocus = false; }

    // The figure's place in the world, or the origin without one.
    Vec3 GetHeroPosition() const;

    // The anchored place of a stage's node, or (0, 0) with a warning.
    Vec2 GetHeroPosition(int levelIndex) const;

    bool IsLastPlayedMiniMap() const;
    bool IsLastSelectedMiniMap() const;

    Routine MoveToCR(int levelIndex);
    void DebugMoveTo(int levelIndex);

    void SetHeroWin();
    void SetHeroSad();
    void SetHeroDead();
    void SetHeroRunning();
    void SetHeroIdle();

    // Plays the record of the fight that has just ended, if it belongs to this world.
    void StartStateAnimation();
    void DepopOverlayIcons(int untilLevelIndex);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    PlayerWorldManager& Worlds() const;
    bool IsSpecialWorld() const;

    void SetHero();
    void UpdateHeroParent(bool useScaleUpAnim);
    void ShowHero(bool useScaleUpAnim);
    void ScaleUpHero();
    void ShowStatusBar(bool visible);
    void LookAt(Vec2 target);
    void UpdateHeroSelection();
    void UpdateCurrentVictoryCount();
    void UpdateOverlayIcons();
    void InitOverlaySprite();
    void MaybeShowPlayableIcon(int index);
    void ReviveHero();

    void OnLevelOverlayClicked(int levelIndex);
    void OnSelectHeroButtonClicked();
    void OnHeroSelected(const std::string& worldId, const std::string& heroId);
    void OnLastUnlockedLevelIndexChanged(const std::string& worldId, int levelIndex);
    void OnLastSelectedLevelChanged(const std::string& worldId, int levelIndex);
    void OnWeaponsUpdated();
    void OnHeroHealed(int amount);

    Routine StateAnimationCR(std::shared_ptr<const MiniMapState> state);
    Routine DepopOverlayIconsCR(int untilLevelIndex);
    void FinishStateAnimation();

    const Sprite* _levelCompletedWorldCompletedOverlaySprite = nullptr;
    const Sprite* _levelCompletedOverlaySprite = nullptr;
    const Sprite* _bossOverlaySprite = nullptr;
    Ref<Node> _path;
    Ref<Image> _pathImage;
    Ref<Node> _nextWorldIconParent;
    std::vector<Ref<Node>> _pathPoints;
    std::vector<Ref<UIMiniMapLevelOverlay>> _pathOverlay;
    std::vector<Ref<Text>> _pathLabel;
    Ref<UIWorldRenderer> _worldRenderer;
    Ref<UIMiniMapCheckpoints> _checkpoints;
    Ref<Node> _selectHeroPanel;
    Ref<UIGameButton> _selectHeroButton;

    std::string _worldId;
    int _currentLevelIndex = 0;
    int _lastUnlockedLevelIndex = 0;
    Ref<Hero> _hero;
    Tween _heroTween;
    Tween _selectHeroPulse;
    RoutineHandle _stateAnimationCR;
    RoutineHandle _depopOverlay;
    bool _hasFocus = false;
    bool _isMoving = false;
};

}  // namespace pelrook
