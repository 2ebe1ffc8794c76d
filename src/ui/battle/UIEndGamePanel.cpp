/*
 * Fills the results screen from the battle's final state, then reveals it step by step. Two
 * timelines run side by side once the popup has arrived: a tween sequence fades in the quest
 * blocks and the loot header, while PushAnimationCR waits and stamps the results. Both take their
 * pace from _animTimeScale, which a skip raises. When the sequence completes it starts the loot
 * routine, and that routine brings in the close button at its end. The stamps follow the quests in
 * GameState, but the token amounts come from the pending MiniMapState, so a completed quest can
 * show no payment.
 */
#include "ui/battle/UIEndGamePanel.h"

#include "app/App.h"
#include "battle/GameState.h"
#include "battle/MiniMapState.h"
#include "common/events/MenuEvents.h"
#include "common/time/TimeUtils.h"
#include "common/utils/StringUtils.h"
#include "common/utils/TransformExtensions.h"
#include "engine/core/Clock.h"
#include "engine/render/Material.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "player/Player.h"
#include "player/quests/Quest.h"
#include "player/timed/LevelQuestsRewardsLimitManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "services/RatingManager.h"
#include "ui/battle/UILootBar.h"
#include "ui/framework/UIGameButton.h"
#include "ui/framework/Widgets.h"

namespace pelrook {
namespace {

// Counted from zero, while the title adds one: index 5 is the screen headed Stage 6.
constexpr int RatingLevelIndex = 5;

std::string ObjectiveText(const Quest& quest) {
    return "\u00d7" + StringUtils::FormatFloat(quest.Objective());
}

}  // namespace

PELROOK_COMPONENT(UIEndGamePanel);

// Init goes first because the arrival animation reads the level, the state and the widgets that it
// sets up.
void UIEndGamePanel::ShowResults(const std::shared_ptr<LevelData>& level, GameState& state) {
    Init(level, state);
    Show();
}

void UIEndGamePanel::Init(std::shared_ptr<LevelData> level, GameState& state) {
    // Stored before InitQuests runs, since the completion checks used there read _gameState and
    // not the parameter.
    _gameState = state;
    _levelData = std::move(level);

    _closeButton->OnClick(this, &UIEndGamePanel::OnCloseButtonClicked);
    _closeButton->ActivateOnBackKey();
    // Stays hidden until AddGatheredLootCR has listed the loot.
    _closeButton->SetActive(false);
    _skipButton->OnClick(this, &UIEndGamePanel::OnSkipButtonClicked);

    _levelName->SetText("Stage  <size=+10>" + std::to_string(_levelData->LevelIndex + 1));
    InitQuests(state);

    // Everything to be revealed starts invisible: the sequence raises these alphas to 1, and the
    // push routine enables the two stamps at their moments.
    for (const Ref<CanvasGroup>& group : {_main.Canvas, _secondary.Canvas, _lootHeaderCanvas}) group->SetAlpha(0);
    _main.ResultIcon->SetEnabled(false);
    _secondary.ResultIcon->SetEnabled(false);
    _levelQuestsRewardLimited->SetActive(false);
    // The room is taken from the start although the notice itself appears late in the sequence, so
    // both must follow the same condition.
    _rewardsRoom->SetActive(IsRewardsNoticeDue());
    KeepRoomForLoot();
    _main.RewardCanvas->SetAlpha(1);
    _secondary.RewardCanvas->SetAlpha(1);

    Player& player = App::Instance().GetPlayer();
    LevelQuestsRewardsLimitManager& limit = player.GetLevelQuestsRewardsLimitManager();
    if (player.WorldManager().AreLevelQuestsRewardsLimited(_levelData->WorldId, _levelData->LevelIndex)) {
        // The countdown wants an end time and the manager gives the seconds left, so they are
        // added to the present UTC time: 90 seconds left at 12:00:00 ends at 12:01:30.
        _levelQuestsRewardLimitTimer->Init(Clock::NowUtc() + TimeSpan::FromSeconds(limit.GetCooldownSecondRemaining()));
    }
    // The limit may reset while the results are on screen, and the notice then has to go.
    limit.Events.LevelQuestsRewardsLimitResetEvent.Subscribe(this, &UIEndGamePanel::OnLevelQuestsRewardsLimitReset);
    if (_levelData->LevelIndex >= RatingLevelIndex) App::Instance().Rating().MaybeAskForRating();
}

// Finds one block's widgets by path under its prefix. The reward node is bound twice, as a node to
// switch on and off and as a canvas group for its alpha. Without a second objective the three
// Objective2 refs stay null, and Fill relies on that.
void UIEndGamePanel::QuestBlock::Bind(Fields& fields, const std::string& prefix, bool hasTwoObjectives) {
    fields.Child(RewardParent, prefix + "/Reward");
    fields.Child(Completed, prefix + "/Completed");
    fields.Child(Canvas, prefix);
    fields.Child(RewardCanvas, prefix + "/Reward");
    fields.Child(BGIcon, prefix + "/Background");
    fields.Child(Objective1Icon, prefix + "/Objective1/Icon");
    fields.Child(Objective1Amount, prefix + "/Objective1/Amount");
    if (hasTwoObjectives) {
        fields.Child(Objective2, prefix + "/Objective2");
        fields.Child(Objective2Icon, prefix + "/Objective2/Icon");
        fields.Child(Objective2Amount, prefix + "/Objective2/Amount");
    }
    fields.Child(ResultIcon, prefix + "/Stamp");
    fields.Child(RewardTitleText, prefix + "/RewardTitle");
    fields.Child(RewardText, prefix + "/Reward/Amount");
    fields.Child(RewardIcon, prefix + "/Reward/Token");
    fields.Child(RewardFailedIcon, prefix + "/Reward/TokenFailed");
}

// The greying follows the stamp, so a block with no quest at all reads as failed.
void UIEndGamePanel::QuestBlock::Fill(const std::vector<std::shared_ptr<Quest>>& quests, int tokenAmount,
                                      bool isCompleted) const {
    RewardText->SetText(std::to_string(tokenAmount));
    RewardTitleText->SetText(tokenAmount > 0 ? "Reward" : "Done");
    // The reward and the completed mark exclude each other: 5 tokens show the reward with the
    // amount 5, and 0 tokens show the completed mark. IsActiveSelf reads the node's own switch, so
    // an inactive parent does not affect the choice.
    RewardParent->SetActive(tokenAmount > 0);
    Completed->SetActive(!RewardParent->IsActiveSelf());

    Objective1Icon->GetNode().SetActive(!quests.empty());
    if (!quests.empty()) {
        Objective1Icon->SetSprite(quests[0]->GetIconName());
        Objective1Amount->SetText(ObjectiveText(*quests[0]));
    }
    // Null in the secondary block, which has one objective.
    if (Objective2) {
        Objective2->SetActive(quests.size() >= 2);
        if (quests.size() >= 2) {
            Objective2Icon->SetSprite(quests[1]->GetIconName());
            Objective2Amount->SetText(ObjectiveText(*quests[1]));
        }
    }
    if (!isCompleted) {
        const Material* grey = Resources::Load<Material>("GrayscaleMat");
        for (const Ref<Image>& image : {BGIcon, Objective1Icon, Objective2Icon}) {
            if (image) image->SetMaterial(grey);
        }
    }
    ResultIcon->SetSprite(isCompleted ? "UI/quest_result_success" : "UI/quest_result_fail");
    // The reward starts with its failed icon even for a completed quest; ShowRewardIcon swaps the
    // two when the reveal gets there.
    RewardIcon->SetEnabled(false);
    RewardFailedIcon->SetEnabled(true);
}

// Without a record of the level's close, the quests count as having paid nothing.
void UIEndGamePanel::InitQuests(const GameState& state) {
    const std::shared_ptr<const MiniMapState> result = MiniMapState::Pending();
    _main.Fill(state.MainQuests(), result ? result->BonusKingTokenReceived : 0, AreMainQuestsCompleted());
    std::vector<std::shared_ptr<Quest>> secondary;
    if (const std::shared_ptr<Quest> quest = state.SecondaryQuest()) secondary.push_back(quest);
    _secondary.Fill(secondary, result ? result->KingQuestTokenReceived : 0, IsSecondaryQuestCompleted());
}

// A level without main quests, or without a secondary quest, has not completed them.
bool UIEndGamePanel::AreMainQuestsCompleted() const {
    return !_gameState->MainQuests().empty() && _gameState->AreMainQuestsCompleted();
}

bool UIEndGamePanel::IsSecondaryQuestCompleted() const {
    const std::shared_ptr<Quest> quest = _gameState->SecondaryQuest();
    return quest && quest->Completed();
}

// Without a record of the level's close, or when a quest paid nothing, the notice tells that the rewards are used up.
bool UIEndGamePanel::IsRewardsNoticeDue() {
    const std::shared_ptr<const MiniMapState> result = MiniMapState::Pending();
    return !result || result->BonusKingTokenReceived == 0 || result->KingQuestTokenReceived == 0;
}

// The list is as tall as the items to come, so that the screen keeps its size while they are added.
void UIEndGamePanel::KeepRoomForLoot() const {
    const Ref<GridLayout> grid = _lootList->Get<GridLayout>();
    const Ref<SizeToContent> fit = _lootList->Get<SizeToContent>();
    if (!grid || !fit || grid->Columns <= 0) return;
    // Counting at least one kind keeps one row open when no loot was gathered.
    const int kinds = std::max(static_cast<int>(_gameState->GetLootGathered().size()), 1);
    // Rounds up: 7 kinds in 5 columns give (7 + 4) / 5 = 2 rows. Spacing lies between rows and not
    // after the last, so one is taken off again: 2 rows of 100 with a spacing of 10 need 2 * 110 -
    // 10 = 210.
    const int rows = (kinds + grid->Columns - 1) / grid->Columns;
    fit->MinSize.y = static_cast<float>(rows) * (grid->CellSize.y + grid->Spacing.y) - grid->Spacing.y;
}

Routine UIEndGamePanel::PushAnimationCR(bool skipAnim) {
    co_await UIMenuPopup::PushAnimationCR(skipAnim);
    co_await WaitScaled(0.1f);
    _anim = BuildSequence();

    co_await WaitScaled(0.5f);
    _main.ResultIcon->SetEnabled(true);
    StartRoutine(PopInCR(_main.ResultIcon, 0.3f));
    OnBerp();

    co_await WaitScaled(0.5f);
    // The token icon sits under the reward node, which Fill switches off when nothing was paid, so
    // a completed quest without tokens skips this step.
    if (AreMainQuestsCompleted() && _main.RewardIcon->GetNode().IsActive()) {
        ShowRewardIcon(_main);
        co_await WaitScaled(0.5f);
        co_await WaitScaled(0.5f);
    } else {
        co_await WaitScaled(0.5f);
    }

    _secondary.ResultIcon->SetEnabled(true);
    StartRoutine(PopInCR(_secondary.ResultIcon, 0.3f));
    OnBerp();
    if (IsSecondaryQuestCompleted() && _secondary.RewardIcon->GetNode().IsActive()) {
        co_await WaitScaled(0.5f);
        ShowRewardIcon(_secondary);
    }
}

// Builds the fades in order: main block, secondary block, rewards notice, loot header. The gaps
// leave time for the stamps that PushAnimationCR plays meanwhile.
Sequence UIEndGamePanel::BuildSequence() {
    Sequence sequence(this);
    sequence.Append(Tweens::Fade(_main.Canvas, 1, 0.3f).OnStart(this, [this] { OnFade(); }));
    sequence.AppendInterval(0.2f).AppendInterval(0.3f).AppendInterval(0.2f);
    // Makes room for the token icon, which pops in after the stamp of a completed quest.
    if (AreMainQuestsCompleted()) sequence.AppendInterval(0.5f);

    sequence.Append(Tweens::Fade(_secondary.Canvas, 1, 0.3f).OnStart(this, [this] { OnFade(); }));
    sequence.AppendInterval(0.2f).AppendInterval(0.3f).AppendInterval(0.2f);
    if (IsSecondaryQuestCompleted()) sequence.AppendInterval(0.5f);

    sequence.AppendCallback([this] { _levelQuestsRewardLimited->SetActive(IsRewardsNoticeDue()); });

    Node& header = _lootHeaderCanvas->GetNode();
    const float headerY = header.AnchoredPosition().y;
    // The header starts half its height off its place and slides back as it fades in: at y -200
    // with a height of 80 it starts from -240. The resting position must be read before this move.
    header.SetAnchoredPosition({header.AnchoredPosition().x, headerY - header.Size().y / 2});
    sequence.Append(Tweens::Fade(_lootHeaderCanvas, 1, 0.3f).OnStart(this, [this] { OnFade(); }));
    sequence.Join(Tweens::AnchoredMoveY(header, headerY, 0.3f));
    sequence.AppendInterval(0.2f);
    // The close button comes at the end of this routine, so a sequence stopped before it completes
    // would leave the screen without one.
    sequence.OnComplete(this, [this] { StartRoutine(AddGatheredLootCR()); });
    // Uses the current speed because a skip may have been pressed before the sequence was built.
    sequence.Unscaled().AtSpeed(_animTimeScale);
    return sequence;
}

// Pop-ins keep their pace after a skip.
Routine UIEndGamePanel::PopInCR(Ref<Image> icon, float duration) {
    TransformExtensions::BerpIn(*icon, duration);
    co_return;
}

// Swaps the failed icon for the earned one; the caller checks first that the quest is completed
// and its reward visible.
void UIEndGamePanel::ShowRewardIcon(const QuestBlock& block) {
    block.RewardIcon->SetEnabled(true);
    block.RewardFailedIcon->SetEnabled(false);
    StartRoutine(PopInCR(block.RewardIcon, 0.3f));
    OnBerp();
}

// Adds the items one at a time, then trades the skip button for the close button. Five items take
// 0.2 + 5 * 0.2 = 1.2 seconds to that point, or 0.15 at the skip speed of 8.
Routine UIEndGamePanel::AddGatheredLootCR() {
    co_await WaitScaled(0.2f);
    for (const LootProfile& loot : _gameState->GetLootGathered()) {
        const Ref<UILootItem> item = Instantiate<UILootItem>("UI/LootItem", _lootList);
        item->Init(loot.LootId, loot.Amount);
        TransformExtensions::BerpIn(*item, 0.25f);
        OnBerp();
        co_await WaitScaled(0.2f);
    }
    _closeButton->SetActive(true);
    TransformExtensions::BerpIn(*_closeButton, 0.2f);
    DisableSkipButton();
    co_await WaitScaled(0.2f);
    // The pulse swings between 1 and 1.1, so the button is first put at exactly 1, whatever scale
    // the pop-in has reached.
    _closeButton->GetNode().SetLocalScale(1);
    _closeButtonAnim = TransformExtensions::Pulse(*_closeButton, 1, 1.1f, 0.6f);
}

// Passes a function instead of the present scale, so that a skip can also shorten a wait already
// under way.
Wait UIEndGamePanel::WaitScaled(float seconds) const {
    return WaitForSecondsDynamic(seconds, [this] { return GetTimeScale(); });
}

void UIEndGamePanel::OnBerp() const {
    App::Instance().GetMenuEvents().UIBerpEvent.Raise();
}

void UIEndGamePanel::OnFade() const {
    App::Instance().GetMenuEvents().UIFadeEvent.Raise();
}

// The waits and the sequence keep separate time, so both must be sped up; changing one alone would
// pull the stamps apart from the fades.
void UIEndGamePanel::OnSkipButtonClicked() {
    _animTimeScale = SkipTimeScale;
    _anim.AtSpeed(SkipTimeScale);
    DisableSkipButton();
}

void UIEndGamePanel::DisableSkipButton() {
    _skipButton->RemoveSound();
    _skipButton->SetActive(false);
}

// The reload replaces the screen, so only the first press counts.
void UIEndGamePanel::OnCloseButtonClicked() {
    if (std::exchange(_isLeaving, true)) return;
    App::Instance().LoadMainMenuFromGame(MenuType::Default);
}

void UIEndGamePanel::OnLevelQuestsRewardsLimitReset() {
    OnRewardLimitTimerEnded();
}

// Removes the notice together with the room kept for it.
void UIEndGamePanel::OnRewardLimitTimerEnded() {
    _levelQuestsRewardLimited->SetActive(false);
    _rewardsRoom->SetActive(false);
    _main.RewardCanvas->SetAlpha(1);
    _secondary.RewardCanvas->SetAlpha(1);
}

// Ends the pulse before the popup leaves and empties the handle, so that OnDestroy finds no pulse
// to kill after a normal close.
void UIEndGamePanel::OnPop() {
    _closeButtonAnim.Complete();
    _closeButtonAnim = {};
    UIMenuPopup::OnPop();
}

void UIEndGamePanel::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_levelName, "Title");
    fields.Child(_closeButton, "Close");
    _main.Bind(fields, "MainQuest", true);
    _secondary.Bind(fields, "SecondaryQuest", false);
    fields.Child(_lootHeaderCanvas, "LootHeader");
    fields.Child(_lootList, "LootList");
    fields.Child(_skipButton, "Skip");
    fields.Child(_levelQuestsRewardLimited, "RewardsLimited");
    fields.Child(_rewardsRoom, "RewardsRoom");
    fields.Child(_levelQuestsRewardLimitTimer, "RewardsLimited/Countdown");
}

void UIEndGamePanel::OnDisable() {
    if (_levelQuestsRewardLimitTimer) _levelQuestsRewardLimitTimer->StopForever();
}

// Covers a panel destroyed without being popped, when the pulse may still be running on the
// button.
void UIEndGamePanel::OnDestroy() {
    _closeButtonAnim.Kill();
}

}  // namespace pelrook
