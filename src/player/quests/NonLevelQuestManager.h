// The saved quests: five daily ones that turn over at midnight, and the achievements, which last for ever.
#pragma once

#include "player/quests/Quest.h"
#include "player/timed/Countdown.h"

namespace pelrook {

class Reward;

struct NonLevelQuestsEvents {
    // The reward has been granted, and the quest may already have been replaced.
    Event<Quest&, const std::shared_ptr<Reward>&> QuestRewardClaimedEvent;
    Event<> DailyQuestRefreshedEvent;

    // The cooldown of the free refresh began or ended.
    Event<> DailyQuestUserRefreshUpdatedEvent;
};

class NonLevelQuestManager : public Tracked {
public:
    static constexpr int DailyQuestCount = 5;
    static constexpr int QuestDurationMinutes = 1440;
    static constexpr int QuestUserRefreshCooldownMinutes = 240;

    NonLevelQuestsEvents EventsNonLevel;
    QuestEvents EventsQuest;

    NonLevelQuestManager(Player& player, NonLevelQuestProfiles& dailies, AchievementsProfiles& achievements);
    ~NonLevelQuestManager() override;

    const Quests& GetDailyQuests() const { return _dailyQuests; }
    const Quests& GetAchievementQuests() const { return _achievementQuests; }

    // Null when there is none of that id.
    std::shared_ptr<Quest> GetDailyQuest(const std::string& id) const;
    std::shared_ptr<NonLevelQuestProfile> GetDailyProfile(const std::string& id) const;
    std::shared_ptr<AchievementProfile> GetAchievementProfile(const std::string& id) const;

    void RegisterGameEvents(GameEvents& events);
    void UnRegisterGameEvents(GameEvents& events);

    // True when the reward was granted.
    bool ClaimQuest(Quest& quest);
    bool HasClaimableQuests() const;

    // Swaps a daily quest for another. The cooldown starts even when no other is found; the screen enforces it.
    void RefreshQuest(Quest& quest);
    bool IsUserRefreshTimerActive() const { return _refreshCooldown.HasTimeLeft(); }

    std::string GetRemainingTimeBeforeNextQuests() const;
    std::string GetRemainingTimeBeforeNextRefresh() const;

    // For the developers' screens.
    void ForceExpiration();
    void ForceReplaceAllDaily();
    void ForceAllDailyCompletion();

private:
    void InitDailyQuests();
    void InitAchievements();
    void CheckDailyQuests();
    void CheckUserRefresh();
    void OnDailyQuestExpired();

    std::shared_ptr<Quest> Build(const std::shared_ptr<QuestProfile>& profile);
    std::shared_ptr<NonLevelQuestProfile> CreateNewDailyProfile() const;
    bool IsDuplicate(const QuestConfig& config) const;
    int IndexOfDaily(const Quest& quest) const;
    void InsertDaily(size_t index, std::shared_ptr<NonLevelQuestProfile> entry);
    void RemoveDaily(size_t index);
    bool CanClaim(const Quest& quest) const;
    Quests AllQuests() const;
    DateTime Now() const;
    DateTime Today() const;

    Player& _player;
    NonLevelQuestProfiles& _dailies;
    AchievementsProfiles& _achievements;

    // In step with the saved entries, one for one.
    Quests _dailyQuests;
    Quests _achievementQuests;
    Countdown _questDay;
    Countdown _refreshCooldown;
};

}  // namespace pelrook
