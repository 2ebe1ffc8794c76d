// The reward reveal: it queues the batches that screens hand it, shows their cards one after another on its card panel,
// runs each batch's continuation once its last card is closed, and says so on MenuEvents when nothing is left. It
// stands on the rewards' own menu stack, above every other screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "player/wallet/TransactionReason.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/rewards/IRewardsController.h"

namespace pelrook {

class Image;
class Text;
class UIRewardPanel;

class UIRewardsController : public UIMenu, public IRewardsController {
public:
    // Under the node, or under the application canvas; with its card panel beside it.
    static Ref<UIRewardsController> Create(const Ref<Node>& parent);

    void Init();

    void Show(std::vector<std::shared_ptr<Reward>> rewards, Action onDone, std::string chestId,
              TransactionReason reason) override;

    // Shows one card at once, outside the queue.
    void Show(std::shared_ptr<Reward> reward);

    bool IsShowingRewards() const;

    void SetupChest(int cardsRemaining, const std::string& chestId);
    void SetCardAmountRemaining(int count);
    void SetBackgroundColor(Color first, Color second);
    bool MaybeShowNextReward();
    void ProcessNextRequest();
    void OnRewardMenuPop();

protected:
    Routine PushAnimationCR(bool skipAnim) override;
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    struct RewardRequest {
        std::vector<std::shared_ptr<Reward>> Rewards;
        Action Continuation;
        std::string ChestId;
    };

    void Queue(std::vector<std::shared_ptr<Reward>> rewards, Action onDone, std::string chestId,
               TransactionReason reason);
    Routine CheckForRewardsCR();
    void RunContinuation();

    Ref<Image> _backgroundGradient;
    Ref<Node> _chest;
    Ref<Image> _chestImage;
    Ref<Text> _chestRewardAmountText;

    // The first is the card on screen.
    std::vector<std::shared_ptr<Reward>> _rewardQueue;
    std::vector<std::shared_ptr<Reward>> _rewardShown;
    Ref<UIRewardPanel> _rewardPopup;
    Action _onRewardShown;
    RoutineHandle _checkForRewardsCR;
    std::vector<RewardRequest> _rewardRequests;
    TransactionReason _reason{};
    bool _isFirstReward = true;
};

}  // namespace pelrook
