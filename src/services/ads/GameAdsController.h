// Plays the rewarded videos that screens ask for, and grants the rewards that those screens do not grant themselves.
#pragma once

#include "common/utils/ComponentSingleton.h"
#include "data/Enums.h"
#include "player/rewards/Rewards.h"
#include "services/ads/GameAdsEvents.h"

namespace pelrook {

class GameAdProvider;
class Player;

class GameAdsController : public ComponentSingleton<GameAdsController> {
public:
    GameAdsEvents Events;

    // The player whom the videos reward, until that player is gone.
    void SetPlayer(Player& player);

    // Plays the video, or opens a popup that waits for one. The result is always true.
    bool PlayRewardedVideo(GameAdsPlacement placement, const RewardContext& rewardContext = {});

protected:
    void Init() override;

private:
    friend class GameAdProvider;

    void OnVideoOpened(const std::string& placementId);
    void OnVideoClosed(const std::string& placementId);
    void GiveRewards(const std::string& placementId);

    Ref<GameAdProvider> _adProvider;
    Ref<Player> _player;
    RewardContext _rewardContext;
};

}  // namespace pelrook
