/*
 * Builds the managers over one profile held in memory, keeps the play time running and turns the
 * profile back into text for saving. Managers such as the stats and the settings write straight
 * into their part of that profile, so their changes are in the next ToJson without being
 * collected. The story, privacy and ad chest values are read and set on the profile right here.
 * Setters change memory only; Save passes the text to PlayerManager and then flushes the
 * preferences.
 */
#include "player/Player.h"

#include "data/GameConfigs.h"
#include "data/GameConstant.h"
#include "engine/core/Routine.h"
#include "engine/platform/Preferences.h"
#include "player/PlayerManager.h"
#include "player/account/PlayerSettingsManager.h"
#include "player/account/PlayerStatsManager.h"
#include "player/account/PlayerTutorialManager.h"
#include "player/account/SystemMessageManager.h"
#include "player/heroes/BoostManager.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/heroes/PlayerWeaponManager.h"
#include "player/quests/AchievementsManager.h"
#include "player/quests/LevelQuestManager.h"
#include "player/quests/NonLevelQuestManager.h"
#include "player/quests/QuestFactory.h"
#include "player/rewards/PlayerRemoteRewardManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/shop/PlayerShopManager.h"
#include "player/shop/SpecialOfferManager.h"
#include "player/timed/LevelQuestsRewardsLimitManager.h"
#include "player/timed/PlayerChestManager.h"
#include "player/timed/PlayerIdleRewardsManager.h"
#include "player/wallet/PlayerLootManager.h"
#include "player/worlds/PlayerLevelCheckpointManager.h"
#include "player/worlds/PlayerLevelManager.h"
#include "player/worlds/PlayerWorldManager.h"

namespace pelrook {

using std::make_unique;

Player::Player(PlayerManager& manager, PlayerProfile profile, std::shared_ptr<const GameConfigs> configs,
               TimeManager& time, AppEvents& events)
    : _manager(manager),
      _configs(std::move(configs)),
      _time(time),
      _appEvents(events),
      _profile(make_unique<PlayerProfile>(std::move(profile))) {
    // The parameters profile and configs have been moved from by now, so the body reads saved and
    // Configs() instead. PlayerManager stores the player only after this constructor returns, so
    // CurrentPlayer() is still null here and the managers are handed what they need directly.
    PlayerProfile& saved = *_profile;
    _cards = make_unique<PlayerCardManager>(*this, saved.Cards);
    _stats = make_unique<PlayerStatsManager>(saved.Stats);
    // Takes the cards built two lines above. The loot, the items and the checkpoints also
    // dereference earlier managers, so none of these lines may move above the one that fills its
    // source.
    _weapons = make_unique<PlayerWeaponManager>(saved.Weapons, Configs(), *_cards);
    _heroes = make_unique<PlayerHeroManager>(*this, saved.Heroes);
    _worlds = make_unique<PlayerWorldManager>(*this, saved.Worlds);
    _levels = make_unique<PlayerLevelManager>(*this);
    _questFactory = make_unique<QuestFactory>(*this);
    _loot = make_unique<PlayerLootManager>(saved.Loots, Configs().Loots, *_stats);
    _settings = make_unique<PlayerSettingsManager>(saved.Settings, Services().Localization);
    _chests = make_unique<PlayerChestManager>(saved.Chests, Configs(), time);
    _rewardsLimit = make_unique<LevelQuestsRewardsLimitManager>(*this, saved.LevelQuestsRewardsLimit);
    _items = make_unique<PlayerItemInventory>(*_weapons);
    _nonLevelQuests =
        make_unique<NonLevelQuestManager>(*this, saved.DailyQuestProfiles, saved.AchievementQuestProfiles);
    _boosts = make_unique<BoostManager>(saved.Boost);
    _levelQuests = make_unique<LevelQuestManager>(*_questFactory);
    _tutorials = make_unique<PlayerTutorialManager>(saved.Tutorial);
    _checkpoints = make_unique<PlayerLevelCheckpointManager>(*_loot);
    _shop = make_unique<PlayerShopManager>(saved.Shop);
    _systemMessages = make_unique<SystemMessageManager>(saved.SystemMessage, Configs().SystemMessages);
    _idleRewards = make_unique<PlayerIdleRewardsManager>(*this, saved.IdleRewards);
    _specialOffers = make_unique<SpecialOfferManager>(saved.SpecialOffer, time);
    _rewardFactory = make_unique<RewardFactory>(*this);
    _rewards = make_unique<PlayerRewardManager>(*this);
    _remoteRewards = make_unique<PlayerRemoteRewardManager>(*this, saved.RemoteRewards);
    _achievements = make_unique<AchievementsManager>(*_nonLevelQuests, Services().GamesService);
    // The loop uses _stats, so it starts once the managers are in place.
    Routines::Start(this, CountPlayTimeCR());
}

Player::~Player() {
    // A destructor's body runs before the members are destroyed, so this happens while the
    // managers still exist. Left to the base class, it would come after they are gone.
    Expire();
}

Routine Player::CountPlayTimeCR() {
    for (;;) {
        // Waiting comes first, so nothing is counted before the next frame.
        co_await NextFrame();
        _stats->OnUpdate();
    }
}

const PlayerServices& Player::Services() const {
    return _manager.Services();
}

const std::string& Player::UID() const {
    return _profile->UID;
}

std::string Player::PublicId() const {
    // Without a cloud service this is empty, which leads to the UID just as a player who has not
    // signed in does. The id is asked for on each call, so the result can change during a session,
    // once the player signs in.
    const std::string backendId = Services().Cloud ? Services().Cloud->GetBackendId() : "";
    return backendId.empty() ? UID() : backendId;
}

bool Player::PrivacyPolicyAgreementAccepted() const {
    return _profile->PrivacyPolicyAgreementAccepted;
}

void Player::SetPrivacyPolicyAgreementAccepted(bool accepted) {
    _profile->PrivacyPolicyAgreementAccepted = accepted;
}

bool Player::IsStoryIntroSeen() const {
    return _profile->Story.IntroSeen;
}

void Player::SetStoryIntroSeen(bool seen) {
    _profile->Story.IntroSeen = seen;
}

bool Player::IsStoryGameOverSeen() const {
    return _profile->Story.GameOverSeen;
}

void Player::SetStoryGameOverSeen(bool seen) {
    _profile->Story.GameOverSeen = seen;
}

int Player::ChestAdsViewedCount() const {
    return _profile->ChestAdsViewedCount;
}

void Player::SetChestAdsViewedCount(int count) {
    _profile->ChestAdsViewedCount = count;
}

bool Player::ChestAdsExtraChestReady() const {
    // Reaching the number needed is enough, and further views keep it true until the count is set
    // lower again.
    return ChestAdsViewedCount() >= GameConstant::ChestAdsFreeChestViewCountNeeded;
}

std::string Player::ToJson() const {
    return _profile->ToJson();
}

bool Player::Save() {
    // The text has to be in the preferences before the flush, or the flush would miss it. The
    // result speaks for the flush alone, since the cloud save reports nothing back.
    _manager.Save(ToJson(), _stats->GetTimePlayedSec());
    return Preferences::Flush();
}

}  // namespace pelrook
