/*
 * Turns a screen's request into a video, a reward and a saved player. PlayRewardedVideo stores the
 * reward context and asks the provider to show the ad, or opens the loading screen when none is
 * ready. The provider later calls OnVideoOpened, GiveRewards and OnVideoClosed. There is one
 * context for all placements, so a reward is created with that of the latest request.
 */
#include "services/ads/GameAdsController.h"

#include "common/audio/GameMusicManager.h"
#include "engine/core/Log.h"
#include "player/Player.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "services/ServiceScreens.h"
#include "services/ads/GameAdProvider.h"

namespace pelrook {
namespace {

// For these placements GiveRewards counts the view and raises the event but redeems nothing, or
// the player would be paid twice. An unknown name parses to no value and gives false.
bool IsGrantedByItsScreen(const std::string& placementId) {
    using enum GameAdsPlacement;
    const auto placement = EnumFromName<GameAdsPlacement>(placementId);
    return placement == ChestAds || placement == ChestAdsPremium || placement == IdleRewardsBoost;
}

}  // namespace

bool GameAdsController::PlayRewardedVideo(GameAdsPlacement placement, const RewardContext& rewardContext) {
    const std::string placementId = ToString(placement);
    Events.VideoRequestedEvent.Raise(placementId);
    // Stored before the video is shown, since GiveRewards reads it when the reward is earned.
    _rewardContext = rewardContext;
    if (!_adProvider->ShowRewardedVideo(placementId)) {
        CreateScreen<IAdLoadingScreen>().Open(*this, placement, rewardContext);
    }
    return true;
}

void GameAdsController::Init() {
    _adProvider = GetNode().Add<GameAdProvider>();
    _adProvider->Setup(*this);
}

void GameAdsController::OnVideoOpened(const std::string& placementId) {
    if (GameMusicManager::IsCreated()) GameMusicManager::Instance().InstantStopMusic();
    Events.VideoOpenedEvent.Raise(placementId);
}

void GameAdsController::OnVideoClosed(const std::string& placementId) {
    if (GameMusicManager::IsCreated()) GameMusicManager::Instance().ResumeLastMusicPlayed();
    Events.VideoClosedEvent.Raise(placementId);
}

void GameAdsController::SetPlayer(Player& player) {
    _player = player;
}

void GameAdsController::GiveRewards(const std::string& placementId) {
    if (placementId.empty()) return Log::Error("Failed to give Ad reward because placement id is null");
    if (_player) {
        Player& player = *_player;
        player.SetChestAdsViewedCount(player.ChestAdsViewedCount() + 1);
        if (!IsGrantedByItsScreen(placementId)) {
            // The reward's id is "reward" followed by the placement's name. If the factory returns
            // nothing, the view still counts and the event is still raised.
            const auto reward = player.GetRewardFactory().Create("reward" + placementId, _rewardContext);
            if (reward) player.RewardManager().Redeem(reward, TransactionReason::generic);
        }
    }
    // Raised even without a player. Listeners run in here, so the player is tested again before
    // the save.
    Events.VideoRewardCompletedEvent.Raise(placementId);
    // The screen that asked has paid too by now, and a video is not watched twice for one reward.
    if (_player) _player->Save();
}

}  // namespace pelrook
