// The results that close every battle, won or lost: the stage, the quests with their stamps and King Tokens, a notice
// while the stage's rewards are used up, and the loot gathered, item by item. It credits nothing: the battle has.
#pragma once

#include <memory>

#include "battle/BattleScreens.h"
#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class CanvasGroup;
class Image;
class Quest;
class Text;
class UIGameButton;
class UITimerLabel;

class UIEndGamePanel : public UIMenuPopup, public IResultsPopup {
public:
    static constexpr float SkipTimeScale = 8;

    void ShowResults(const std::shared_ptr<LevelData>& level, GameState& state) override;

    void Init(std::shared_ptr<LevelData> level, GameState& state);
    float GetTimeScale() const { return _animTimeScale; }

protected:
    Routine PushAnimationCR(bool skipAnim) override;
    void OnPop() override;

    void Describe(Fields& fields) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The widgets of one quest block; the main one has two objectives, the secondary one.
    struct QuestBlock {
        Ref<Node> RewardParent;
        Ref<Node> Completed;
        Ref<CanvasGroup> Canvas;
        Ref<CanvasGroup> RewardCanvas;
        Ref<Image> BGIcon;
        Ref<Image> Objective1Icon;
        Ref<Text> Objective1Amount;
        Ref<Node> Objective2;
        Ref<Image> Objective2Icon;
        Ref<Text> Objective2Amount;
        Ref<Image> ResultIcon;
        Ref<Text> RewardTitleText;
        Ref<Text> RewardText;
        Ref<Image> RewardIcon;
        Ref<Image> RewardFailedIcon;

        void Bind(Fields& fields, const std::string& prefix, bool hasTwoObjectives);
        void Fill(const std::vector<std::shared_ptr<Quest>>& quests, int tokenAmount, bool isCompleted) const;
    };

    void InitQuests(const GameState& state);
    Sequence BuildSequence();
    Routine PopInCR(Ref<Image> icon, float duration);
    void ShowRewardIcon(const QuestBlock& block);
    Routine AddGatheredLootCR();
    Wait WaitScaled(float seconds) const;

    void OnBerp() const;
    void OnFade() const;
    void OnSkipButtonClicked();
    void DisableSkipButton();
    void OnCloseButtonClicked();
    void OnLevelQuestsRewardsLimitReset();
    void OnRewardLimitTimerEnded();
    bool AreMainQuestsCompleted() const;
    bool IsSecondaryQuestCompleted() const;
    static bool IsRewardsNoticeDue();
    void KeepRoomForLoot() const;

    Ref<Text> _levelName;
    Ref<UIGameButton> _closeButton;
    QuestBlock _main;
    QuestBlock _secondary;
    Ref<CanvasGroup> _lootHeaderCanvas;
    Ref<Node> _lootList;
    Ref<UIGameButton> _skipButton;
    Ref<Node> _levelQuestsRewardLimited;
    Ref<Node> _rewardsRoom;
    Ref<UITimerLabel> _levelQuestsRewardLimitTimer;

    std::shared_ptr<LevelData> _levelData;
    Ref<GameState> _gameState;
    Tween _closeButtonAnim;
    float _animTimeScale = 1;
    Sequence _anim;
    bool _isLeaving = false;
};

}  // namespace pelrook
