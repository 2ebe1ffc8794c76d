#include "ui/meta/rewards/UIRewardsController.h"

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "data/GameConstant.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/rewards/RewardFactory.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/rewards/UIRewardPanel.h"

namespace pelrook {
namespace {

// Once in a controller's life, the chest stands alone before its first card comes out.
constexpr float ChestFirstWaitSeconds = 0.5f;

}  // namespace

PELROOK_COMPONENT(UIRewardsController);

Ref<UIRewardsController> UIRewardsController::Create(const Ref<Node>& parent) {
    Ref<UIRewardsController> controller = Instantiate<UIRewardsController>(Template, parent ? parent : FindAppCanvas());
    if (!controller) throw std::runtime_error(std::string("There is no screen ") + Template);
    controller->Init();
    return controller;
}

void UIRewardsController::Init() {
    if (!_rewardPopup) _rewardPopup = UIRewardPanel::Create(GetNode().Parent());
}

// What is shown has been credited, and is shown only once the save that holds it is stored: a kill, a crash, a reload
// or a closed tab before then loses what was never shown, and one after it finds it all. On the desktop that is at
// once; in a browser, in a later frame. A save that fails has been told to the player, who sees the reveal anyway.
void UIRewardsController::Show(std::vector<std::shared_ptr<Reward>> rewards, Action onDone, std::string chestId,
                               TransactionReason reason) {
    if (App::HasPlayer()) App::Instance().GetPlayer().Save();
    Preferences::WhenStored(
        {this, [this, rewards = std::move(rewards), onDone = std::move(onDone), chestId = std::move(chestId),
                reason](bool) mutable { Queue(std::move(rewards), std::move(onDone), std::move(chestId), reason); }});
}

void UIRewardsController::Queue(std::vector<std::shared_ptr<Reward>> rewards, Action onDone, std::string chestId,
                                TransactionReason reason) {
    _reason = reason;
    // A missing reward would leave its card waiting for a close that never comes.
    const auto dropped = std::erase(rewards, nullptr);
    if (dropped > 0) Log::Warning("UIRewardsController.Show() left out {} NULL reward(s)", dropped);
    // Merging adds like to like inside the rewards themselves, so one given twice would be added to itself.
    for (auto reward = rewards.begin(); reward != rewards.end(); ++reward) {
        rewards.erase(std::remove(std::next(reward), rewards.end(), *reward), rewards.end());
    }
    _rewardRequests.push_back({RewardFactory::Merge(std::move(rewards)), std::move(onDone), std::move(chestId)});
    const bool isOnStack = UIMenuStackRewards::Instance().Contains(*this);
    if (_rewardRequests.size() == 1 && _rewardQueue.empty() && !isOnStack) ShowOn(UIMenuStackRewards::Instance());
}

void UIRewardsController::Show(std::shared_ptr<Reward> reward) {
    SetCardAmountRemaining(static_cast<int>(_rewardQueue.size()) - 1);
    _rewardPopup->Show(std::move(reward), {this, &UIRewardsController::SetBackgroundColor},
                       {this, &UIRewardsController::OnRewardMenuPop});
}

bool UIRewardsController::IsShowingRewards() const {
    return !_rewardQueue.empty() || (_rewardPopup && UIMenuStackRewards::Instance().Peek() == _rewardPopup);
}

void UIRewardsController::SetupChest(int cardsRemaining, const std::string& chestId) {
    _chest->SetActive(false);
    if (const Sprite* picture = Resources::Load<Sprite>("UI/UI_" + chestId)) {
        _chestImage->SetSprite(picture);
        _chest->SetActive(true);
    }
    SetCardAmountRemaining(cardsRemaining);
}

void UIRewardsController::SetCardAmountRemaining(int count) {
    _chestRewardAmountText->SetText(std::to_string(std::max(0, count)));
}

void UIRewardsController::SetBackgroundColor(Color first, Color second) {
    _backgroundGradient->SetActive(true);
    _backgroundGradient->SetGradientColors(first, second);
}

bool UIRewardsController::MaybeShowNextReward() {
    if (_rewardQueue.empty()) return false;
    Show(_rewardQueue.front());
    return true;
}

void UIRewardsController::ProcessNextRequest() {
    if (_rewardRequests.empty()) return;
    RewardRequest request = std::move(_rewardRequests.front());
    _rewardRequests.erase(_rewardRequests.begin());
    _onRewardShown = std::move(request.Continuation);
    if (!_rewardQueue.empty()) Log::Warning("RewardsController.ProcessNextRequest when wrong with reward queue");
    _rewardShown = request.Rewards;
    _rewardQueue.insert(_rewardQueue.end(), request.Rewards.begin(), request.Rewards.end());
    // A batch of no chest, such as a pack of coins, does not show the chest of the batch before it.
    if (request.ChestId.empty()) {
        _chest->SetActive(false);
    } else {
        SetupChest(static_cast<int>(_rewardQueue.size()), request.ChestId);
    }
}

void UIRewardsController::OnRewardMenuPop() {
    if (_checkForRewardsCR.IsRunning()) Log::Warning("UIRewardsController: a check for rewards is already in progress");
    _checkForRewardsCR = StartRoutine(CheckForRewardsCR());
}

Routine UIRewardsController::PushAnimationCR(bool skipAnim) {
    co_await UIMenu::PushAnimationCR(skipAnim);
    _checkForRewardsCR = StartRoutine(CheckForRewardsCR());
}

// Empty batches are passed over, each with its continuation, so that the batches behind them are still shown.
Routine UIRewardsController::CheckForRewardsCR() {
    co_await EndOfFrame();
    if (_chest->IsActive() && _isFirstReward) {
        _isFirstReward = false;
        co_await Seconds(ChestFirstWaitSeconds);
    }
    if (!_rewardQueue.empty()) _rewardQueue.erase(_rewardQueue.begin());
    if (MaybeShowNextReward()) co_return;

    RunContinuation();
    while (!_rewardRequests.empty()) {
        ProcessNextRequest();
        if (MaybeShowNextReward()) co_return;
        RunContinuation();
    }
    Hide();
    App::Instance().GetMenuEvents().RewardMenuClosedEvent.Raise(_rewardShown, _reason);
    _checkForRewardsCR = {};
}

// The continuation may queue the next batch itself.
void UIRewardsController::RunContinuation() {
    if (Action continuation = std::exchange(_onRewardShown, {})) continuation();
}

void UIRewardsController::Describe(Fields& fields) {
    fields.Child(_backgroundGradient, "Background");
    fields.Child(_chest, "Chest");
    fields.Child(_chestImage, "Chest/Picture");
    fields.Child(_chestRewardAmountText, "Chest/Count/Label");
}

void UIRewardsController::OnCreate() {
    UIMenu::OnCreate();
    SortingOrder = GameConstant::SortingLayer_RewardController;
}

}  // namespace pelrook
