/*
 * Draws the daily quest page, its quest rows and two small popups, one to replace a quest and one
 * naming a world. A claim runs in stages: the row locks the coin and ruby bars and asks the quest
 * manager to claim, and the claim event makes the page redraw the row and show the reward. When
 * the reward menu closes, the coins and rubies won fly from the claimed row to the wallet, which
 * unlocks the bars. Rows hold no quest state of their own; they read it from the shared quest and
 * profile, so a change in the manager shows after a redraw.
 */
#include "ui/meta/quests/UIDailyQuestPanel.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/App.h"
#include "battle/loot/RewardSpawner.h"
#include "common/events/MenuEvents.h"
#include "data/GameConfigs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/quests/NonLevelQuestManager.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/games/PlatformGameServices.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/UIMenuStack.h"
#include "ui/meta/quests/UITipsPopup.h"
#include "ui/meta/rewards/IRewardsController.h"
#include "ui/meta/wallet/UIMenuHudPanel.h"

namespace pelrook {
namespace {

// Caps the pieces on screen, not the reward: 500 coins fly as 12 pieces, 5 coins as 5.
constexpr int MaxFlyingObjects = 12;
const Color ClaimedHintTint = *Color::Parse("#EBCEB2");

NonLevelQuestManager& DailyQuests() {
    return App::Instance().GetPlayer().GetNonLevelQuestManager();
}

// A bar that is not on screen is skipped. A lock taken for a claim is released by FlyLoot, or at
// the latest by OnPop.
void LockBar(const char* tag) {
    if (const Ref<UILootBarPlayer> bar = UILootBarPlayer::Get(tag)) bar->Lock();
}

void UnlockBar(const char* tag) {
    if (const Ref<UILootBarPlayer> bar = UILootBarPlayer::Get(tag)) bar->Unlock();
}

// The look the reveal gives a chest won by a quest: the chest's own, or the reward's picture for a chest that the
// table does not know; empty for any other reward.
std::string ChestOf(const Quest& quest) {
    if (quest.RewardId().empty()) return {};
    const GameConfigs& configs = App::Instance().Configs();
    const RewardConfig* row = configs.Rewards.Get(quest.RewardId());
    // RewardTypeId is looked up as a chest id below, so rows of other types must leave here.
    if (!row || row->RewardType != RewardType::chest) return {};
    const ChestConfig* chest = configs.Chests.Get(row->RewardTypeId);
    return chest && chest->IsValid() ? chest->AssetId() : row->SpriteName;
}

}  // namespace

PELROOK_COMPONENT(UIDailyQuestBox);
PELROOK_COMPONENT(UIDailyQuestPanel);
PELROOK_COMPONENT(UIDailyQuestRefreshPopup);
PELROOK_COMPONENT(UIChestDailyQuestDetailsPopup);

// Builds one row under the given parent and fills it before returning, so callers get a row that
// is ready to show. A template that cannot be instantiated throws instead of leaving a gap in the
// list.
Ref<UIDailyQuestBox> UIDailyQuestBox::Create(NonLevelQuestsEvents& events, const std::shared_ptr<Quest>& quest,
                                             const std::shared_ptr<NonLevelQuestProfile>& profile,
                                             const Ref<Node>& parent) {
    Ref<UIDailyQuestBox> box = Instantiate<UIDailyQuestBox>(Template, parent);
    if (!box) throw std::runtime_error(std::string("There is no quest row ") + Template);
    box->GetNode().Name = quest->Id();
    box->Init(events, quest, profile);
    return box;
}

// The strings are node paths below the row, so renaming a node in the template must be matched
// here. Progress and ProgressDone are two separate bars, which RefreshUI swaps on a claim.
void UIDailyQuestBox::Describe(Fields& fields) {
    fields.Child(_completedIcon, "Completed");
    fields.Child(_questDescriptionText, "Description");
    fields.Child(_questIcon, "Icon");
    fields.Child(_missionSlider, "Progress");
    fields.Child(_missionProgressText, "Progress/Label");
    fields.Child(_missionSliderCompleted, "ProgressDone");
    fields.Child(_missionCompletedProgressText, "ProgressDone/Label");
    fields.Child(_refreshButton, "Refresh");
    fields.Child(_claimButton, "Claim");
    fields.Child(_questHintButton, "Hint");
}

void UIDailyQuestBox::Init(NonLevelQuestsEvents& events, const std::shared_ptr<Quest>& quest,
                           const std::shared_ptr<NonLevelQuestProfile>& profile) {
    _events = &events;
    _quest = quest;
    // The profile may be null; the row then counts as unclaimed.
    _questProfile = profile;
    const Sprite* icon = Resources::Load<Sprite>("UI/ico_quest_" + ToString(quest->GetQuestType()));
    _questIcon->SetSprite(icon);
    // A quest type without a sprite of its name hides the icon.
    _questIcon->SetEnabled(icon != nullptr);
    // RefreshUI reads the quest and the profile, so both must be set before this call.
    RefreshUI();
    _claimButton->OnClick(this, &UIDailyQuestBox::OnClaimButtonClicked);
    _refreshButton->OnClick(this, &UIDailyQuestBox::OnRefreshButtonClicked);
    _questHintButton->OnClick(this, &UIDailyQuestBox::OnQuestHintClicked);
    // The replacement timer is shared by the rows: replacing a quest in one row must also update
    // the refresh buttons of the others.
    events.DailyQuestUserRefreshUpdatedEvent.Subscribe(this, &UIDailyQuestBox::UpdateUserRefreshButton);
}

bool UIDailyQuestBox::IsClaimable() const {
    return IsMissionCompleted() && !IsRewardClaimed();
}

bool UIDailyQuestBox::IsMissionCompleted() const {
    return _quest->Completed();
}

bool UIDailyQuestBox::IsRewardClaimed() const {
    return _questProfile && _questProfile->Claimed;
}

// Loot flies after RefreshUI has hidden the claim button of the claimed row; the node still serves
// as the starting point.
Vec3 UIDailyQuestBox::GetRewardSpawnPosition() const {
    return _claimButton->GetNode().Position();
}

// Redraws the row from the quest and its profile. It runs once from Init and again after a claim,
// so it must stay repeatable.
void UIDailyQuestBox::RefreshUI() {
    const bool claimed = IsRewardClaimed();
    _missionSlider->GetNode().SetActive(!claimed);
    _missionSliderCompleted->SetActive(claimed);
    _missionSlider->SetValueSilently(_quest->Progress01());
    _missionProgressText->SetText(_quest->GetProgressionText());
    _missionCompletedProgressText->SetText(_quest->GetProgressionText());
    _questDescriptionText->SetText(_quest->GetDescription());
    // A styled button stays tappable even when nothing can be claimed: the disabled look comes
    // from the sprite alone, and the tap reaches OnClaimButtonClicked, which then opens the
    // details popup. A button without the style is really made non-interactable and carries an
    // explanation instead.
    if (_claimButton->GetNode().Get<UIGameButtonStyle>()) {
        _claimButton->SetEnabledSprite(IsClaimable() ? "UI/btn_upgrade" : "UI/btn_disabled");
        _claimButton->SetInteractable(true);
        _claimButton->ForceUpdateState();
    } else {
        _claimButton->SetInteractable(IsClaimable());
        _claimButton->SetDisabledExplanation("Quest not completed!");
    }
    _claimButton->GetNode().SetActive(!claimed);
    _completedIcon->SetActive(claimed);
    // Nothing sets the colour back. That holds because a replaced quest gets a new row rather than
    // reusing this one.
    if (const Ref<Image> hint = _questHintButton->GetNode().Get<Image>(); hint && claimed)
        hint->SetColor(ClaimedHintTint);
    UpdateUserRefreshButton();
}

void UIDailyQuestBox::UpdateUserRefreshButton() {
    // A completed quest cannot be replaced, so a reward that waits to be claimed is not swapped
    // away. While the timer runs, no row offers a replacement.
    _refreshButton->GetNode().SetActive(!IsMissionCompleted() && !DailyQuests().IsUserRefreshTimerActive());
}

// The manager refuses a second claim, so a double tap pays once.
void UIDailyQuestBox::OnClaimButtonClicked() {
    // Two cases end here: an unfinished quest opens the details popup, a claimed one ignores the
    // tap.
    if (!IsClaimable()) {
        if (!IsRewardClaimed()) UIChestDailyQuestDetailsPopup::Create()->Show();
        return;
    }
    // The bars are locked before the claim pays out, so that they do not show the new balance
    // before the loot has flown.
    LockBar(UILootBarPlayer::RubyTag);
    LockBar(UILootBarPlayer::CoinsTag);
    DailyQuests().ClaimQuest(*_quest);
}

void UIDailyQuestBox::OnRefreshButtonClicked() {
    // The tap replaces nothing yet; the quest changes when the popup's own button is pressed.
    UIDailyQuestRefreshPopup::Create(_quest)->Show();
}

void UIDailyQuestBox::OnQuestHintClicked() {
    UITipsPopup::Create(*_quest)->Show();
}

// Both arguments may be null: RewardController and Spawner create what is missing on first use.
Ref<UIDailyQuestPanel> UIDailyQuestPanel::Create(IRewardsController* rewards, const Ref<RewardSpawner>& spawner) {
    Ref<UIDailyQuestPanel> page = CreateFrom<UIDailyQuestPanel>(Template);
    page->Init(rewards, spawner);
    return page;
}

void UIDailyQuestPanel::Describe(Fields& fields) {
    UIMenuPage::Describe(fields);
    fields.Child(_newQuestTimer, "NextQuests/Timer");
    fields.Child(_userRefreshBox, "UserRefresh");
    fields.Child(_userRefreshTimer, "UserRefresh/Timer");
    fields.Child(_contentDaily, "List/Content");
    fields.Child(_buttonClose, "Footer/Close");
    fields.Child(_refreshQuestsButton, "Developer/ReplaceAll");
    fields.Child(_forceExpirationButton, "Developer/Expire");
    fields.Child(_forceCompletionButton, "Developer/CompleteAll");
    fields.Child(_achievementsButton, "Achievements");
}

void UIDailyQuestPanel::OnCreate() {
    UIMenuPage::OnCreate();
    PushFromTop = true;
    _buttonClose->OnClick(this, &UIDailyQuestPanel::OnCloseButtonClicked);
    // The back key goes through the close button, so it obeys the same top-of-stack check.
    _buttonClose->ActivateOnBackKey();
    _buttonClose->Animate = false;
    _forceExpirationButton->OnClick(this, [] { DailyQuests().ForceExpiration(); });
    _refreshQuestsButton->OnClick(this, [] { DailyQuests().ForceReplaceAllDaily(); });
    _forceCompletionButton->OnClick(this, [] { DailyQuests().ForceAllDailyCompletion(); });
    // The developer buttons are wired above but start hidden.
    for (const Ref<UIGameButton>& button : {_forceExpirationButton, _refreshQuestsButton, _forceCompletionButton})
        button->GetNode().SetActive(false);
    _achievementsButton->OnClick(this, &UIDailyQuestPanel::OnAchievementsButtonClicked);
    // A placeholder until the page gains focus and the timer loop writes the first real time.
    _newQuestTimer->SetText("-");
    NonLevelQuestsEvents& events = DailyQuests().EventsNonLevel;
    events.QuestRewardClaimedEvent.Subscribe(this, &UIDailyQuestPanel::OnQuestRewardClaimed);
    events.DailyQuestRefreshedEvent.Subscribe(this, &UIDailyQuestPanel::CreateDailyQuestBoxes);
    events.DailyQuestUserRefreshUpdatedEvent.Subscribe(this, &UIDailyQuestPanel::UpdateUserRefreshBox);
    App::Instance().GetMenuEvents().RewardMenuClosedEvent.Subscribe(this, &UIDailyQuestPanel::OnRewardMenuClosed);
    // Draws the starting state of the box without waiting for the event.
    UpdateUserRefreshBox();
}

void UIDailyQuestPanel::Init(IRewardsController* rewards, const Ref<RewardSpawner>& spawner) {
    _menuRewardController = rewards;
    _rewardSpawner = spawner;
    _boxes.clear();
    CreateDailyQuestBoxes();
}

// Rebuilds the daily rows from scratch, in the manager's order. Rows of another scope stay and end
// up ahead of the new ones in _boxes.
void UIDailyQuestPanel::CreateDailyQuestBoxes() {
    // Walks a copy, because erasing from _boxes inside the loop would invalidate its iterators.
    for (const Ref<UIDailyQuestBox>& box : std::vector(_boxes)) {
        // An empty reference does not match this test and falls through to the erase below.
        if (box && box->GetQuest()->GetQuestScope() != QuestScope::Daily) continue;
        if (box) box->GetNode().Destroy();
        std::erase(_boxes, box);
    }
    NonLevelQuestManager& quests = DailyQuests();
    for (const std::shared_ptr<Quest>& quest : quests.GetDailyQuests()) {
        _boxes.push_back(
            UIDailyQuestBox::Create(quests.EventsNonLevel, quest, quests.GetDailyProfile(quest->Id()), _contentDaily));
    }
}

// A claim may replace quests. Each stale row takes the first quest that no row shows now, so that two replaced quests
// get two different rows.
void UIDailyQuestPanel::MaybeRefreshExpiredQuests() {
    NonLevelQuestManager& quests = DailyQuests();
    const std::vector<Ref<UIDailyQuestBox>> rows = _boxes;
    for (size_t index = 0; index < rows.size(); ++index) {
        const Ref<UIDailyQuestBox>& row = rows[index];
        // Compares the quest object, not just the id, so a new quest under an old id also makes
        // the row stale.
        if (quests.GetDailyQuest(row->GetQuest()->Id()) == row->GetQuest()) continue;
        // Looks at the live _boxes, not the copied rows, so quests placed earlier in this loop
        // count as shown. With rows A, B, C and quests A, D, E, row B takes D, then row C finds D
        // shown and takes E.
        const auto shown = [this](const std::shared_ptr<Quest>& quest) {
            return std::ranges::any_of(_boxes,
                                       [&](const Ref<UIDailyQuestBox>& box) { return box->GetQuest() == quest; });
        };
        const auto fresh =
            std::ranges::find_if(quests.GetDailyQuests(), [&](const auto& quest) { return !shown(quest); });
        // With no unshown quest left, the stale row stays as it is.
        if (fresh == quests.GetDailyQuests().end()) continue;
        // The place among the siblings and the slot in _boxes are read before the row is removed,
        // since both are lost with it.
        const int sibling = row->GetNode().SiblingIndex();
        const auto at = std::ranges::find(_boxes, row);
        const size_t slot = at - _boxes.begin();
        _boxes.erase(at);
        row->GetNode().Destroy();
        const Ref<UIDailyQuestBox> box = UIDailyQuestBox::Create(quests.EventsNonLevel, *fresh,
                                                                 quests.GetDailyProfile((*fresh)->Id()), _contentDaily);
        box->GetNode().SetSiblingIndex(sibling);
        // Erasing the last of three rows gives slot 2 and size 2, so the new row goes in at the
        // end.
        _boxes.insert(_boxes.begin() + static_cast<std::ptrdiff_t>(std::min(slot, _boxes.size())), box);
    }
}

// Matches by address, so a quest that was replaced finds no row. Callers must handle the null
// result.
Ref<UIDailyQuestBox> UIDailyQuestPanel::FindBox(const Quest& quest) const {
    for (const Ref<UIDailyQuestBox>& box : _boxes) {
        if (box && box->GetQuest().get() == &quest) return box;
    }
    return nullptr;
}

void UIDailyQuestPanel::UpdateUserRefreshBox() {
    const bool running = DailyQuests().IsUserRefreshTimerActive();
    // The text is set before the box is shown, so it does not appear with an old time.
    if (running) _userRefreshTimer->SetText(DailyQuests().GetRemainingTimeBeforeNextRefresh());
    _userRefreshBox->SetActive(running);
}

// Updates texts alone; showing and hiding the refresh box is left to UpdateUserRefreshBox.
void UIDailyQuestPanel::UpdateTimers() {
    _newQuestTimer->SetText(DailyQuests().GetRemainingTimeBeforeNextQuests());
    if (DailyQuests().IsUserRefreshTimerActive())
        _userRefreshTimer->SetText(DailyQuests().GetRemainingTimeBeforeNextRefresh());
}

Routine UIDailyQuestPanel::UpdateTimerCR() {
    while (_timerRunning) {
        UpdateTimers();
        co_await Seconds(TimerSeconds);
    }
}

void UIDailyQuestPanel::OnFocusGained() {
    UIMenuPage::OnFocusGained();
    // Gaining focus twice without losing it must not start a second loop.
    if (_timerRunning) return;
    _timerRunning = true;
    StartRoutine(UpdateTimerCR());
}

void UIDailyQuestPanel::OnFocusLost() {
    // Clearing the flag alone is not enough: if focus returned before the waiting loop woke, that
    // loop would see the flag set again and run beside the new one.
    _timerRunning = false;
    StopRoutines();
    UIMenuPage::OnFocusLost();
}

void UIDailyQuestPanel::OnQuestRewardClaimed(Quest& quest, const std::shared_ptr<Reward>& reward) {
    const Ref<UIDailyQuestBox> box = FindBox(quest);
    if (!box) return;
    // The reward menu closes later, when the event's reference is gone. The shared pointer also
    // keeps the quest alive while MaybeRefreshExpiredQuests drops its row.
    _lastQuestClaimed = box->GetQuest();
    box->RefreshUI();
    RewardController().Show({reward}, {}, ChestOf(quest), TransactionReason::quest);
    MaybeRefreshExpiredQuests();
}

void UIDailyQuestPanel::OnRewardMenuClosed(const std::vector<std::shared_ptr<Reward>>& rewards,
                                           TransactionReason reason) {
    // Rewards from other sources raise the same event and must not fly from a quest row.
    if (reason != TransactionReason::quest) return;
    std::map<std::string, int> amounts;
    // Taken by value because the loop below replaces it with what a table gave, including tables
    // inside tables.
    for (std::shared_ptr<Reward> reward : rewards) {
        // A drawn table stands for what it gave.
        while (const auto* table = dynamic_cast<const RewardTable*>(reward.get())) reward = table->GetRedeemedReward();
        if (const auto* loot = dynamic_cast<const RewardLoot*>(reward.get())) amounts[loot->LootId] += loot->LootAmount;
    }
    // Amounts are summed by loot, so coin rewards of 50 and 30 make one flight for 80. A loot that
    // was not won reads as 0, and FlyLoot then unlocks its bar at once.
    FlyLoot("lootCoin", amounts["lootCoin"], "LootCoinsTarget", UILootBarPlayer::CoinsTag);
    FlyLoot("lootRuby", amounts["lootRuby"], "LootRubiesTarget", UILootBarPlayer::RubyTag);
}

// Each piece that arrives lets its wallet bar count; with none to fly, the bar shows the new balance at once. Without
// the claimed row or the target nothing flies, and the bar catches up when the page closes.
void UIDailyQuestPanel::FlyLoot(const std::string& lootId, int amount, const char* targetTag, const char* barTag) {
    if (amount <= 0) return UnlockBar(barTag);
    const Ref<UIDailyQuestBox> box = _lastQuestClaimed ? FindBox(*_lastQuestClaimed) : nullptr;
    const Ref<Node> target = Scenes::FindByTag(targetTag);
    if (!box || !target) return;
    const int count = std::min(amount, MaxFlyingObjects);
    MenuEvents& cues = App::Instance().GetMenuEvents();
    const Vec3 start = box->GetRewardSpawnPosition();
    // The callback keeps barTag as a bare pointer, so the tag must outlive the flight. The event
    // it raises carries the number of pieces, not the amount won.
    Spawner().Spawn({.TemplatePath = "Loot/" + lootId + "UI",
                     .Amount = count,
                     .Start = Vec3(start.x, start.y, start.z - 10),
                     .Target = target,
                     .OnTargetReached = {this, [&cues, count, barTag] {
                                             UnlockBar(barTag);
                                             cues.CoinsParticleReachedEvent.Raise(count);
                                         }}});
}

RewardSpawner& UIDailyQuestPanel::Spawner() {
    if (!_rewardSpawner) {
        _rewardSpawner = GetNode().Add<RewardSpawner>();
        _rewardSpawner->UseDefaultShader();
    }
    return *_rewardSpawner;
}

IRewardsController& UIDailyQuestPanel::RewardController() {
    if (!_menuRewardController) _menuRewardController = &CreateRewardsController({});
    return *_menuRewardController;
}

void UIDailyQuestPanel::OnCloseButtonClicked() {
    // A tap is ignored unless this page is on top of the stack, so it cannot close from under a
    // popup.
    if (UIMenuStack::Instance().Peek().Get() == this) HideAndDestroy();
}

void UIDailyQuestPanel::OnAchievementsButtonClicked() {
    PlatformGameServices& games = PlatformGameServices::Instance();
    if (games.IsLoggedIn()) return games.ShowAchievements();
    const Ref<UIMessagePopup> popup = UIMessagePopup::Create();
    popup->Init("Not Logged In", "You are not logged in to Play Games. Please go Settings > Cloud to connect.");
    popup->Show();
}

// Releases bars that are still locked, such as when no loot flew or the page closed before the
// pieces arrived.
void UIDailyQuestPanel::OnPop() {
    UnlockBar(UILootBarPlayer::RubyTag);
    UnlockBar(UILootBarPlayer::CoinsTag);
    UIMenuPage::OnPop();
}

Ref<UIDailyQuestRefreshPopup> UIDailyQuestRefreshPopup::Create(const std::shared_ptr<Quest>& quest) {
    Ref<UIDailyQuestRefreshPopup> popup = CreateFrom<UIDailyQuestRefreshPopup>(Template);
    popup->Init(quest);
    return popup;
}

void UIDailyQuestRefreshPopup::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_buttonRefresh, "Replace");
}

void UIDailyQuestRefreshPopup::OnCreate() {
    UIClosablePopup::OnCreate();
    _buttonRefresh->OnClick(this, &UIDailyQuestRefreshPopup::OnRefreshClicked);
}

// The popup stays tappable while it fades out, so a second tap must not replace a second quest.
void UIDailyQuestRefreshPopup::OnRefreshClicked() {
    const std::shared_ptr<Quest> quest = std::exchange(_quest, nullptr);
    // The timer is checked again here because it may have started after the row opened this popup.
    if (!quest || DailyQuests().IsUserRefreshTimerActive()) return;
    DailyQuests().RefreshQuest(*quest);
    HideAndDestroy();
}

Ref<UIChestDailyQuestDetailsPopup> UIChestDailyQuestDetailsPopup::Create() {
    Ref<UIChestDailyQuestDetailsPopup> popup = CreateFrom<UIChestDailyQuestDetailsPopup>(Template);
    popup->Init();
    return popup;
}

void UIChestDailyQuestDetailsPopup::Describe(Fields& fields) {
    UIClosablePopup::Describe(fields);
    fields.Child(_chestWorldNameText, "World");
}

void UIChestDailyQuestDetailsPopup::Init() {
    // Names the last unlocked world of the player, whichever quest was tapped. An id missing from
    // the table leaves the text empty.
    const WorldConfig* world =
        App::Instance().Configs().Worlds.Get(App::Instance().GetPlayer().WorldManager().LastUnlockedWorldId());
    _chestWorldNameText->SetText(world ? world->TitleWithIndex() : std::string());
}

}  // namespace pelrook
