// One goal that the player works towards: a row of the quest table, its progress, and how it is worded.
#pragma once

#include "common/utils/CollectionUtils.h"
#include "data/LevelData.h"
#include "data/QuestsConfigs.h"
#include "engine/core/Event.h"
#include "player/profile/PlayerProfile.h"

namespace pelrook {

class Player;
class Quest;
struct GameEvents;

// Shared by all the quests of one manager.
struct QuestEvents {
    Event<Quest&> QuestCompletedEvent;
};

// What every kind of quest is built from.
struct QuestSetup {
    Player& Owner;
    QuestEvents* Hub;
    std::shared_ptr<QuestProfile> Profile;
    QuestConfig Config;
};

// Quests are held by shared pointer: a screen may still show one that has been replaced.
class Quest : public Tracked, public LevelGoal, public std::enable_shared_from_this<Quest> {
public:
    // Raised once when the current step reaches its objective.
    Event<Quest&> CompletedEvent;
    Event<Quest&> UpdatedEvent;

    const std::string& Id() const { return _config.Id; }
    QuestType GetQuestType() const { return _config.QuestType; }
    QuestScope GetQuestScope() const { return _config.QuestScope; }
    const std::string& Group() const { return _config.Group; }
    const std::string& RewardId() const { return _config.RewardId; }
    const std::string& RewardLootId() const { return _config.RewardLootId; }
    int RewardLootAmount() const { return _config.RewardLootAmount; }
    const std::string& PlatformPlayGamesId() const { return _config.PlatformPlayGamesId; }
    const std::string& PlatformGameCenterId() const { return _config.PlatformGameCenterId; }

    float Progress() const { return _profile->Progress; }
    float Objective() const { return _profile->Objective; }

    // A quest without an objective stays at 0 and never completes.
    float Progress01() const { return Objective() > 0 ? Progress() / Objective() : 0; }
    bool Completed() const { return Progress01() >= 1; }

    // A row with several objectives is a quest of several steps.
    int ObjectiveCount() const { return static_cast<int>(_config.ObjectivesMin.size()); }
    int CurrentObjectiveIndex() const { return _profile->StepIndex; }
    int ParamInt1() const { return _profile->ParamInt1; }

    void AddProgress(float amount);
    void ForceComplete() { AddProgress(Objective()); }

    // Opens the next step.
    void IncreaseObjectiveCount();

    void AddProgressData(const std::string& id) { CollectionUtils::AddUnique(_profile->ProgressData, id); }
    bool ContainsProgressData(const std::string& id) const {
        return CollectionUtils::Contains(_profile->ProgressData, id);
    }

    // Counts what happens in this fight until it is unregistered, or either of the two is gone.
    void Register(GameEvents& events) override;
    void UnRegister(GameEvents& events) override;

    // Ends every subscription for good, though others may still hold the quest.
    void Discard();

    // Rich text, like the description. A hint may be empty.
    virtual std::string GetDescriptionCompact() const { return GetDescription(); }
    virtual std::string GetHint1() const = 0;
    virtual std::string GetHint2() const { return {}; }
    virtual std::string GetHint3() const { return {}; }

    // A sprite's path.
    virtual std::string GetIconName() const;

    // "3/10"
    std::string GetProgressionText() const;

    // The highlight of descriptions and hints, and its colour.
    static std::string FormatSpecial(std::string_view text);
    static constexpr std::string_view SpecialColor = "#FD4164";

    std::string ToString() const;

protected:
    explicit Quest(QuestSetup setup);

    // Subscribes to what this kind counts, in the name of `listener`.
    virtual void Listen(GameEvents& /*events*/, const Tracked* /*listener*/) {}

    // The owner for subscriptions that last until the quest is discarded.
    const Tracked* LifelongListener() const { return _lifelongListener.get(); }

    // Counts one for an id that has not been counted before, while the quest is open.
    void CountOnce(const std::string& id);

    // An achievement that the player had earned before it existed gets its first point, and only that.
    void CreditPastDeed();

    std::string SpecialObjective() const;

    // Where the monster or the weapon is found; empty for an id without a row.
    std::string GetMonsterHint(const std::string& monsterId) const;
    std::string GetWeaponHint(const std::string& weaponId) const;

    Player& _player;
    const QuestConfig _config;
    const std::shared_ptr<QuestProfile> _profile;

private:
    bool IsCompleted() const final { return Completed(); }

    QuestEvents* _hub;
    std::unique_ptr<Tracked> _lifelongListener = std::make_unique<Tracked>();
    std::unique_ptr<Tracked> _fightListener;
    const GameEvents* _fight = nullptr;
};

using Quests = std::vector<std::shared_ptr<Quest>>;

}  // namespace pelrook
