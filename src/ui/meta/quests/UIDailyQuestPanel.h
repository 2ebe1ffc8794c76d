// The daily quests page: a row for each of the five quests of the day, with its progress, its claim button and its free
// replacement, and the time left before the next batch and before the next free replacement. It is made afresh each
// time it opens and destroyed on close.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "ui/framework/Popups.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/home/MetaScreens.h"

namespace pelrook {

class Image;
class IRewardsController;
class Quest;
class Reward;
class RewardSpawner;
class Slider;
class Text;
class UIGameButton;
struct NonLevelQuestProfile;
struct NonLevelQuestsEvents;
enum class TransactionReason;

// One daily quest: what to do, how far along it is, its claim and replace buttons, and its hints.
class UIDailyQuestBox : public Component {
public:
    static constexpr const char* Template = "UI/UIDailyQuestBox";

    static Ref<UIDailyQuestBox> Create(NonLevelQuestsEvents& events, const std::shared_ptr<Quest>& quest,
                                       const std::shared_ptr<NonLevelQuestProfile>& profile, const Ref<Node>& parent);

    void Init(NonLevelQuestsEvents& events, const std::shared_ptr<Quest>& quest,
              const std::shared_ptr<NonLevelQuestProfile>& profile);

    const std::shared_ptr<Quest>& GetQuest() const { return _quest; }
    bool IsClaimable() const;
    bool IsMissionCompleted() const;
    bool IsRewardClaimed() const;
    Vec3 GetRewardSpawnPosition() const;

    void RefreshUI();
    void UpdateUserRefreshButton();

protected:
    void Describe(Fields& fields) override;

private:
    void OnClaimButtonClicked();
    void OnRefreshButtonClicked();
    void OnQuestHintClicked();

    Ref<Node> _completedIcon;
    Ref<Text> _questDescriptionText;
    Ref<Image> _questIcon;
    Ref<Text> _missionProgressText;
    Ref<Slider> _missionSlider;
    Ref<Node> _missionSliderCompleted;
    Ref<Text> _missionCompletedProgressText;
    Ref<UIGameButton> _refreshButton;
    Ref<UIGameButton> _claimButton;
    Ref<UIGameButton> _questHintButton;
    NonLevelQuestsEvents* _events = nullptr;
    std::shared_ptr<Quest> _quest;
    std::shared_ptr<NonLevelQuestProfile> _questProfile;
};

class UIDailyQuestPanel : public UIMenuPage {
public:
    static constexpr const char* Template = MetaScreens::DailyQuests;
    static constexpr float TimerSeconds = 0.4f;

    // Without a reveal, one is made under the application canvas; without a spawner, the page adds its own.
    static Ref<UIDailyQuestPanel> Create(IRewardsController* rewards, const Ref<RewardSpawner>& spawner);

    void Init(IRewardsController* rewards, const Ref<RewardSpawner>& spawner);

    const std::vector<Ref<UIDailyQuestBox>>& Boxes() const { return _boxes; }

    void OnCloseButtonClicked();
    void OnAchievementsButtonClicked();

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnFocusGained() override;
    void OnFocusLost() override;
    void OnPop() override;

private:
    void CreateDailyQuestBoxes();
    void MaybeRefreshExpiredQuests();
    Ref<UIDailyQuestBox> FindBox(const Quest& quest) const;
    void UpdateUserRefreshBox();
    void UpdateTimers();
    Routine UpdateTimerCR();
    void OnQuestRewardClaimed(Quest& quest, const std::shared_ptr<Reward>& reward);
    void OnRewardMenuClosed(const std::vector<std::shared_ptr<Reward>>& rewards, TransactionReason reason);
    void FlyLoot(const std::string& lootId, int amount, const char* targetTag, const char* barTag);
    RewardSpawner& Spawner();
    IRewardsController& RewardController();

    Ref<Text> _newQuestTimer;
    Ref<Node> _userRefreshBox;
    Ref<Text> _userRefreshTimer;
    Ref<Node> _contentDaily;
    Ref<UIGameButton> _buttonClose;
    Ref<UIGameButton> _refreshQuestsButton;
    Ref<UIGameButton> _forceExpirationButton;
    Ref<UIGameButton> _forceCompletionButton;
    Ref<UIGameButton> _achievementsButton;
    IRewardsController* _menuRewardController = nullptr;
    Ref<RewardSpawner> _rewardSpawner;
    std::vector<Ref<UIDailyQuestBox>> _boxes;
    std::shared_ptr<Quest> _lastQuestClaimed;
    bool _timerRunning = false;
};

// Asks before one unfinished quest is swapped for another.
class UIDailyQuestRefreshPopup : public UIClosablePopup {
public:
    static constexpr const char* Template = "UI/UIDailyQuestRefreshPopup";

    static Ref<UIDailyQuestRefreshPopup> Create(const std::shared_ptr<Quest>& quest);

    void Init(const std::shared_ptr<Quest>& quest) { _quest = quest; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void OnRefreshClicked();

    Ref<UIGameButton> _buttonRefresh;
    std::shared_ptr<Quest> _quest;
};

// What an unfinished quest's claim button shows: the chest of the daily quests, from the last world unlocked.
class UIChestDailyQuestDetailsPopup : public UIClosablePopup {
public:
    static constexpr const char* Template = "UI/ChestDailyQuestDetailsPopup";

    static Ref<UIChestDailyQuestDetailsPopup> Create();

    void Init();

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _chestWorldNameText;
};

}  // namespace pelrook
