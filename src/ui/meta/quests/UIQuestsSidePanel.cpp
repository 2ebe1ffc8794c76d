/*
 * Opens the daily quests page from a button on the home screen and marks that button while a
 * reward can be claimed. Init only stores the reveal and the spawner; a click hands them to a new
 * page, so Init has to run before the first click for the page to use them.
 */
#include "ui/meta/quests/UIQuestsSidePanel.h"

#include "app/App.h"
#include "battle/loot/RewardSpawner.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "player/Player.h"
#include "player/quests/NonLevelQuestManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"
#include "ui/meta/quests/UIDailyQuestPanel.h"

namespace pelrook {

PELROOK_COMPONENT(UIQuestsSidePanel);

void UIQuestsSidePanel::Init(IRewardsController* rewards, const Ref<RewardSpawner>& spawner) {
    _menuRewardsController = rewards;
    _rewardSpawner = spawner;
}

void UIQuestsSidePanel::Describe(Fields& fields) {
    fields.Child(_dailyQuestsButton, "DailyQuests");
    fields.Child(_dailyQuestsBadge, "DailyQuests/Badge");
}

void UIQuestsSidePanel::OnCreate() {
    _dailyQuestsCanvasGroup = GetNode().Get<CanvasGroup>();
    _dailyQuestsButton->OnClick(this, &UIQuestsSidePanel::OnDailyQuestButtonClicked);
}

// The badge is worked out once, when the home screen first shows.
void UIQuestsSidePanel::OnStart() {
    UpdateDailyQuestBadge();
}

void UIQuestsSidePanel::SetAlpha(float alpha) {
    // Without a canvas group on the node, the fade is skipped.
    if (_dailyQuestsCanvasGroup) _dailyQuestsCanvasGroup->SetAlpha(alpha);
}

void UIQuestsSidePanel::UpdateDailyQuestBadge() {
    const bool claimable = App::Instance().GetPlayer().GetNonLevelQuestManager().HasClaimableQuests();
    _dailyQuestsBadge->SetVisible(claimable, claimable);
}

void UIQuestsSidePanel::OnDailyQuestButtonClicked() {
    // The badge goes as the page opens, and only another UpdateDailyQuestBadge can bring it back.
    _dailyQuestsBadge->SetVisible(false, false);
    UIDailyQuestPanel::Create(_menuRewardsController, _rewardSpawner)->Show();
}

}  // namespace pelrook
