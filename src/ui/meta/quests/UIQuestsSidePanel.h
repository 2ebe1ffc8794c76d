// The daily quests' button at the side of the home screen, with a badge while a reward waits to be claimed.
#pragma once

#include "engine/scene/Node.h"

namespace pelrook {

class CanvasGroup;
class IRewardsController;
class RewardSpawner;
class UIBadge;
class UIGameButton;

class UIQuestsSidePanel : public Component {
public:
    // The reveal that the page shows its rewards with, and the spawner that flies its coins and rubies; without them
    // the page makes its own.
    void Init(IRewardsController* rewards, const Ref<RewardSpawner>& spawner);

    void SetAlpha(float alpha);
    void UpdateDailyQuestBadge();
    void OnDailyQuestButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnStart() override;

private:
    Ref<UIGameButton> _dailyQuestsButton;
    Ref<UIBadge> _dailyQuestsBadge;
    Ref<CanvasGroup> _dailyQuestsCanvasGroup;
    IRewardsController* _menuRewardsController = nullptr;
    Ref<RewardSpawner> _rewardSpawner;
};

}  // namespace pelrook
