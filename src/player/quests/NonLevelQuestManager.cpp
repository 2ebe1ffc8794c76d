/*
 * Keeps the live quests together with their saved entries, and replaces the daily ones as their
 * day ends, as they are claimed or as the player asks. A live quest and its entry share one
 * profile, and InsertDaily and RemoveDaily change both daily lists at the same index, on which the
 * claim and expiry code relies. One countdown leads back to CheckDailyQuests when the quest day
 * ends, the other announces the end of the refresh cooldown. Achievements are built once, at the
 * start, and are neither replaced nor claimed here.
 */
#include "player/quests/NonLevelQuestManager.h"

#include "common/time/TimeManager.h"
#include "common/time/TimeUtils.h"
#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/quests/QuestFactory.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/wallet/PlayerLootManager.h"

namespace pelrook {
namespace {

TimeSpan QuestDay() {
    return TimeSpan::FromMinutes(NonLevelQuestManager::QuestDurationMinutes);
}

// Serves daily and achievement entries alike, as both carry a Profile; the first match wins and
// null means none.
template <class Entry>
std::shared_ptr<Entry> FindEntry(const Records<Entry>& entries, const std::string& questId) {
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry->Profile->Id == questId; });
    return found == entries.end() ? nullptr : *found;
}

std::string TimeLeftText(const Countdown& countdown, const char* whenOver) {
    if (!countdown.HasTimeLeft()) return whenOver;
    return Utils::Time::SecondToLongString(static_cast<float>(countdown.SecondsLeft()), true);
}

}  // namespace

NonLevelQuestManager::NonLevelQuestManager(Player& player, NonLevelQuestProfiles& dailies,
                                           AchievementsProfiles& achievements)
    : _player(player),
      _dailies(dailies),
      _achievements(achievements),
      _questDay(player.Time(), {this, &NonLevelQuestManager::CheckDailyQuests}),
      _refreshCooldown(player.Time(), {this, [this] { EventsNonLevel.DailyQuestUserRefreshUpdatedEvent.Raise(); }}) {
    // The lists must be filled before CheckDailyQuests, which may expire quests at once by walking
    // both of them. Nobody can have subscribed to the events yet, so what it raises here goes
    // unheard.
    InitDailyQuests();
    InitAchievements();
    CheckDailyQuests();
    CheckUserRefresh();
}

NonLevelQuestManager::~NonLevelQuestManager() {
    // Quests are shared, and another holder may keep one longer than this manager lives, so each
    // is discarded here explicitly.
    for (const auto& quest : AllQuests()) quest->Discard();
}

DateTime NonLevelQuestManager::Now() const {
    return _player.Time().Now();
}

// A clock set back leaves the quest day in progress ahead of it. A quest made or given more time then belongs to that
// day, so that it does not end the moment the clock is put right.
DateTime NonLevelQuestManager::Today() const {
    // With the last reset on day 10 and the clock set back to day 8, this gives day 10; normally
    // both are the same day or the clock is ahead.
    return std::max(Now().Date(), _dailies.LastReset.Date());
}

Quests NonLevelQuestManager::AllQuests() const {
    Quests quests = _dailyQuests;
    quests.insert(quests.end(), _achievementQuests.begin(), _achievementQuests.end());
    return quests;
}

std::shared_ptr<Quest> NonLevelQuestManager::Build(const std::shared_ptr<QuestProfile>& profile) {
    // The row is dereferenced unchecked, so the id must be in the quest table. InitDailyQuests
    // checks that for saved quests, and new ones are made from the table's own rows.
    const QuestConfig& config = *_player.Configs().Quests.Get(profile->Id);
    return _player.GetQuestFactory().Create(EventsQuest, profile, config, &_player.LootManager().Events);
}

void NonLevelQuestManager::InitDailyQuests() {
    // The saved list is emptied first because InsertDaily fills it again along with the live one,
    // and would otherwise grow the list being walked. Entries without a row are dropped here,
    // before IsDuplicate looks up the row of every entry held.
    for (auto& entry : std::exchange(_dailies.Quests, {})) {
        if (_player.Configs().Quests.Contains(entry->Profile->Id)) InsertDaily(_dailyQuests.size(), std::move(entry));
    }
    // Counts attempts, not successes: with three quests kept there are two draws, and if one of
    // them finds nothing the player has four.
    for (size_t held = _dailyQuests.size(); held < DailyQuestCount; ++held) {
        if (auto entry = CreateNewDailyProfile()) InsertDaily(_dailyQuests.size(), std::move(entry));
    }
}

// The saved state of an achievement that has left the table is kept, in case it comes back.
void NonLevelQuestManager::InitAchievements() {
    for (const QuestConfig* config : _player.Configs().Quests.GetConfigByScope(QuestScope::Achievement)) {
        // A saved entry keeps its profile, so an achievement carries on from its earlier state.
        if (const auto entry = GetAchievementProfile(config->Id)) {
            _achievementQuests.push_back(Build(entry->Profile));
        } else if (const auto profile = _player.GetQuestFactory().GenerateProfile(*config)) {
            // The entry and the quest get the same profile, so progress kept in it is saved
            // without being copied back.
            _achievements.Quests.push_back(std::make_shared<AchievementProfile>(AchievementProfile{profile}));
            _achievementQuests.push_back(Build(profile));
        } else {
            // Nothing is stored in this case, so the next launch tries again.
            Log::Warning("The achievement {} can't be generated for this player yet", config->Id);
        }
    }
}

// The quest is built before either list changes, and before the entry that supplies its profile is
// moved away. The index may equal the size, which appends.
void NonLevelQuestManager::InsertDaily(size_t index, std::shared_ptr<NonLevelQuestProfile> entry) {
    const std::shared_ptr<Quest> quest = Build(entry->Profile);
    _dailyQuests.insert(_dailyQuests.begin() + static_cast<std::ptrdiff_t>(index), quest);
    _dailies.Quests.insert(_dailies.Quests.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
}

// Later quests move down by one in both lists, so an index found earlier may no longer hold.
void NonLevelQuestManager::RemoveDaily(size_t index) {
    _dailyQuests[index]->Discard();
    _dailyQuests.erase(_dailyQuests.begin() + static_cast<std::ptrdiff_t>(index));
    _dailies.Quests.erase(_dailies.Quests.begin() + static_cast<std::ptrdiff_t>(index));
}

int NonLevelQuestManager::IndexOfDaily(const Quest& quest) const {
    const auto found = std::ranges::find(_dailyQuests, &quest, &std::shared_ptr<Quest>::get);
    return found == _dailyQuests.end() ? -1 : static_cast<int>(found - _dailyQuests.begin());
}

// Rows with an empty group clash only when their ids are equal; rows that name the same group
// exclude each other.
bool NonLevelQuestManager::IsDuplicate(const QuestConfig& config) const {
    return std::ranges::any_of(_dailies.Quests, [&](const auto& entry) {
        const QuestConfig& held = *_player.Configs().Quests.Get(entry->Profile->Id);
        return held.Id == config.Id || (!config.Group.empty() && held.Group == config.Group);
    });
}

// The group is drawn first, so that a group of many rows comes up no more often than a group of one.
std::shared_ptr<NonLevelQuestProfile> NonLevelQuestManager::CreateNewDailyProfile() const {
    const auto rows = _player.Configs().Quests.GetConfigByScope(QuestScope::Daily);
    std::vector<std::string> groups;
    // All rows without a group make up a single one, the empty name, and share its one chance in
    // the draw.
    for (const QuestConfig* row : rows) CollectionUtils::AddUnique(groups, row->Group);

    std::vector<const QuestConfig*> rejected;
    // Ends when every row has been turned down at least once. A row drawn again is not added
    // twice, so with three rows all unusable the loop goes on until each of them has come up. An
    // empty table skips the loop, and nothing is picked from an empty list.
    while (rejected.size() < rows.size()) {
        const std::string group = CollectionUtils::Pick(groups);
        auto members = rows;
        std::erase_if(members, [&](const QuestConfig* row) { return row->Group != group; });
        const QuestConfig* row = CollectionUtils::Pick(members);
        // Null stands for both refusals, a row that clashes with a quest held and one the factory
        // can't generate for this player.
        if (const auto profile = IsDuplicate(*row) ? nullptr : _player.GetQuestFactory().GenerateProfile(*row)) {
            return std::make_shared<NonLevelQuestProfile>(NonLevelQuestProfile{profile, false, Today()});
        }
        CollectionUtils::AddUnique(rejected, row);
    }
    return nullptr;
}

// After days away the quests of the day that is over give way once, and the countdown is to the end of this one.
void NonLevelQuestManager::CheckDailyQuests() {
    DateTime& dayStart = _dailies.LastReset;
    // An unset date means that no day has begun yet: today becomes the first, and nothing expires.
    if (dayStart == DateTime{}) dayStart = Now().Date();
    const bool isNewDay = Now() - dayStart.Date() > QuestDay();
    if (isNewDay) {
        OnDailyQuestExpired();
        // Several missed days are skipped in one step. If the day began at midnight of day 1 and
        // it is now 10:00 on day 4, 82 hours have passed, which makes 3 whole days, and the new
        // start is midnight of day 4.
        const int days = WholePeriods(Now() - dayStart.Date(), QuestDay());
        dayStart = dayStart.Date() + TimeSpan{QuestDay().Ticks * days};
    }
    _questDay.Start(dayStart.Date(), QuestDay());
    // Raised last, so that listeners find the new quests and the new countdown in place.
    if (isNewDay) EventsNonLevel.DailyQuestRefreshedEvent.Raise();
}

// Of the quests whose day is over, a started one gets another day and a completed one waits for its claim.
void NonLevelQuestManager::OnDailyQuestExpired() {
    // Goes backwards because RemoveDaily shifts the quests behind the index, which have been dealt
    // with by then. A replacement goes in at the same index and is not visited again.
    for (size_t i = _dailyQuests.size(); i-- > 0;) {
        NonLevelQuestProfile& entry = *_dailies.Quests[i];
        const Quest& quest = *_dailyQuests[i];
        // Each quest has its own day, counted from GenTime, so one that was given more time or
        // drawn later may outlast the others.
        if (entry.GenTime + QuestDay() >= Now()) continue;
        if (quest.Progress01() > 0 && !entry.Claimed) {
            // A completed quest keeps its old GenTime, so once it is claimed the next pass sees
            // its day as over and replaces it.
            if (!quest.Completed()) entry.GenTime = Today();
            continue;
        }
        if (entry.Claimed && !quest.Completed())
            Log::Warning("Weird case with {}. It's claimed but not completed...", quest.Id());
        // Removed before the draw, so its id and group are free again and the successor may be the
        // very same quest.
        RemoveDaily(i);
        if (auto next = CreateNewDailyProfile()) InsertDaily(i, std::move(next));
    }
}

void NonLevelQuestManager::CheckUserRefresh() {
    const TimeSpan cooldown = TimeSpan::FromMinutes(QuestUserRefreshCooldownMinutes);
    // Picks up a cooldown from the saved time, also after a restart. With 240 minutes, a refresh
    // at 10:00 still counts at 12:00, but at 15:00 it is over and nothing is started.
    if (!_refreshCooldown.IsRunning() && _dailies.LastUserRefreshTime + cooldown >= Now()) {
        _refreshCooldown.Start(_dailies.LastUserRefreshTime, cooldown);
    }
}

std::shared_ptr<Quest> NonLevelQuestManager::GetDailyQuest(const std::string& id) const {
    const auto found = std::ranges::find(_dailyQuests, id, &Quest::Id);
    return found == _dailyQuests.end() ? nullptr : *found;
}

std::shared_ptr<NonLevelQuestProfile> NonLevelQuestManager::GetDailyProfile(const std::string& id) const {
    return FindEntry(_dailies.Quests, id);
}

std::shared_ptr<AchievementProfile> NonLevelQuestManager::GetAchievementProfile(const std::string& id) const {
    return FindEntry(_achievements.Quests, id);
}

void NonLevelQuestManager::RegisterGameEvents(GameEvents& events) {
    // Reaches the quests held at this moment; InsertDaily does not register the ones it adds.
    for (const auto& quest : AllQuests()) quest->Register(events);
}

void NonLevelQuestManager::UnRegisterGameEvents(GameEvents& events) {
    for (const auto& quest : AllQuests()) quest->UnRegister(events);
}

bool NonLevelQuestManager::CanClaim(const Quest& quest) const {
    // A quest that has been replaced may share its id with its successor, so it is looked for by identity.
    const int index = IndexOfDaily(quest);
    if (!quest.Completed()) {
        Log::Warning("{} is not completed!", quest.Id());
    } else if (quest.GetQuestScope() == QuestScope::Achievement) {
        // Reached only by a completed achievement, and tested before the index, which is -1 for
        // every achievement and would report it as already claimed.
        Log::Error("Claim achievement not supported");
    } else if (index < 0 || _dailies.Quests[index]->Claimed) {
        Log::Warning("{} is already claimed!", quest.Id());
    } else {
        return true;
    }
    return false;
}

bool NonLevelQuestManager::ClaimQuest(Quest& quest) {
    if (!CanClaim(quest)) return false;
    // OnDailyQuestExpired below may remove the quest from the list, and the event after it still
    // passes the reference on.
    const std::shared_ptr<Quest> keepAlive = quest.shared_from_this();
    // A quest is claimed once for each objective. With three of them, the claims at index 0 and 1
    // move on to the next objective, and the one at index 2 marks the entry as claimed for good.
    if (quest.CurrentObjectiveIndex() + 1 < quest.ObjectiveCount()) {
        quest.IncreaseObjectiveCount();
    } else {
        _dailies.Quests[IndexOfDaily(quest)]->Claimed = true;
    }
    const std::shared_ptr<Reward> reward =
        quest.RewardId().empty()
            ? std::make_shared<RewardLoot>(LootProfile{quest.RewardLootId(), quest.RewardLootAmount()})
            : _player.GetRewardFactory().Create(quest.RewardId());
    _player.RewardManager().Redeem(reward, TransactionReason::quest);
    // Replaces the quest right away if its day was already over and it was only waiting for this
    // claim. One claimed within its day stays in the list, marked as claimed, until that day ends.
    OnDailyQuestExpired();
    EventsNonLevel.QuestRewardClaimedEvent.Raise(quest, reward);
    return true;
}

bool NonLevelQuestManager::HasClaimableQuests() const {
    for (size_t i = 0; i < _dailyQuests.size(); ++i) {
        // Depends on both lists being in step. Achievements are left out, as they can't be
        // claimed.
        if (_dailyQuests[i]->Completed() && !_dailies.Quests[i]->Claimed) return true;
    }
    return false;
}

void NonLevelQuestManager::RefreshQuest(Quest& quest) {
    const int index = IndexOfDaily(quest);
    // A quest that has already been replaced ends here, so that a stale reference does not start
    // the cooldown.
    if (index < 0) return Log::Warning("RefreshQuest failed because couldn't find {} in daily quest list", quest.Id());

    // Drawn while the old quest is still held, so that it comes from another group.
    if (auto next = CreateNewDailyProfile()) {
        // This may destroy the quest unless the caller also holds it, so the reference must not be
        // used from here on. The index stays good, and the new quest takes the old one's place in
        // the list.
        RemoveDaily(index);
        InsertDaily(index, std::move(next));
        EventsNonLevel.DailyQuestRefreshedEvent.Raise();
    }
    // Dated one second back, so a cooldown started from it has 14,399 of its 14,400 seconds left.
    _dailies.LastUserRefreshTime = Now() - TimeSpan::FromSeconds(1);
    CheckUserRefresh();
    EventsNonLevel.DailyQuestUserRefreshUpdatedEvent.Raise();
}

std::string NonLevelQuestManager::GetRemainingTimeBeforeNextQuests() const {
    return TimeLeftText(_questDay, "-");
}

std::string NonLevelQuestManager::GetRemainingTimeBeforeNextRefresh() const {
    return TimeLeftText(_refreshCooldown, "");
}

void NonLevelQuestManager::ForceExpiration() {
    // Puts the reset a full day before its midnight, so that CheckDailyQuests sees a new day. At
    // 10:00 the gap becomes 34 hours, one whole day, which brings the start back to today. Quests
    // that are started but unclaimed still survive, as on a real change of day.
    _dailies.LastReset = _dailies.LastReset.Date() - QuestDay();
    for (const auto& entry : _dailies.Quests) entry->GenTime = entry->GenTime - QuestDay();
    CheckDailyQuests();
}

void NonLevelQuestManager::ForceReplaceAllDaily() {
    while (!_dailyQuests.empty()) RemoveDaily(0);
    // With the lists empty this merely settles the quest day, and InitDailyQuests then draws a
    // full new set. Expiring first would have spared the quests in progress.
    ForceExpiration();
    InitDailyQuests();
    EventsNonLevel.DailyQuestRefreshedEvent.Raise();
}

void NonLevelQuestManager::ForceAllDailyCompletion() {
    // Nothing is claimed here: the quests are left for the player to claim, and the event lets the
    // screens show them as completed.
    for (const auto& quest : _dailyQuests) quest->ForceComplete();
    EventsNonLevel.DailyQuestRefreshedEvent.Raise();
}

}  // namespace pelrook
