/*
 * Runs a bar that fills step by step around a repeating track, and pays the reward of each
 * completed step. The bar starts from the player's balance, or from a pending state of this world,
 * and later animates toward the live values one step at a time. A bar run ends in a status check,
 * which leads to the reward being created, claimed, credited and revealed; closing the reveal
 * starts the next run. _isPaying covers the wait and the reveal, so that a second payment does not
 * start in between. Single token landings only make the icon hop and do not touch the bar.
 */
#include "ui/map/UIChestKingToken.h"

#include <algorithm>

#include "app/App.h"
#include "battle/MiniMapState.h"
#include "common/events/MenuEvents.h"
#include "data/GameConfigs.h"
#include "data/RarityColors.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/rewards/PlayerRewardManager.h"
#include "player/rewards/RewardFactory.h"
#include "player/rewards/Rewards.h"
#include "player/wallet/TransactionReason.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/rewards/IRewardsController.h"

namespace pelrook {
namespace {

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}
PlayerWorldManager& Worlds() {
    return CurrentPlayer().WorldManager();
}

float Ratio(int tokens, int cost) {
    // A cost of 0 gives an empty bar instead of a division by zero. 30 of 40 gives 0.75 and 50 of
    // 40 is held at 1, though the text from Progress would read 50/40.
    return cost > 0 ? std::clamp(static_cast<float>(tokens) / static_cast<float>(cost), 0.f, 1.f) : 0.f;
}

std::string Progress(int tokens, int cost) {
    return std::to_string(tokens) + "/" + std::to_string(cost);
}

// Used by rewards that bring no weapon or hero colours. The parse result is dereferenced directly,
// so these literals must stay valid colours.
const Color GradientBottom = *Color::Parse("#c38f6d");
const Color GradientTop = *Color::Parse("#f4d4b1");

}  // namespace

PELROOK_COMPONENT(UIKTProgressBar);
PELROOK_COMPONENT(UIKingTokenRewardBox);
PELROOK_COMPONENT(UIChestKingToken);

// ---- Bar

void UIKTProgressBar::Describe(Fields& fields) {
    fields.Child(_kingTokenProgressionSlider, "Bar");
    fields.Child(_kingTokenProgressionSliderFillImage, "Bar/FillArea/Fill");
    fields.Child(_kingTokenProgressionText, "Bar/Count");
    fields.Child(_sliderWhiteOverlay, "Bar/WhiteOverlay");
}

void UIKTProgressBar::ShowCount(int count, int cost) {
    _kingTokenProgressionText->SetText(Progress(count, cost));
}

// Sets the bar at once. A fill or flash still running is killed first, because its completion
// would write the old step's count over the new one.
void UIKTProgressBar::Init(int tokens, int cost, int rewardIndex) {
    _sliderProgression.Kill();
    _sliderFiller.Kill();
    _rewardIndex = rewardIndex;
    _currentToken = tokens;
    _neededToken = cost;
    _nextAnimateReset = false;
    ShowCount(tokens, cost);
    _kingTokenProgressionSlider->SetValue(Ratio(tokens, cost));
    _sliderWhiteOverlay->SetAlpha(0);
}

// Takes one of two courses. With the index unchanged, the bar moves to the new ratio and then
// calls onDone. With a new index, it fills to the end of the old step, flashes, and only then
// calls onDone. The delay applies to the second course alone.
void UIKTProgressBar::Animate(int tokens, int cost, int rewardIndex, Action onDone, float delay) {
    // This warns but does not stop the run. A wrap from the last step to 0 passes the test, since
    // 0 is not above the old index plus one.
    if (rewardIndex > _rewardIndex + 1) {
        Log::Warning(
            "We must animate each reward index properly. Some index seems to be skipped right now. "
            "_rewardIndex = {}, rewardIndex = {}",
            _rewardIndex, rewardIndex);
    }
    // The previous run left a full bar on screen. It is emptied here under a fading white overlay,
    // and the count restarts at 0 of the cost that _neededToken already holds for the new step.
    if (_nextAnimateReset) {
        _nextAnimateReset = false;
        _sliderWhiteOverlay->SetAlpha(1);
        _kingTokenProgressionSlider->SetValue(0);
        ShowCount(0, _neededToken);
        _currentToken = 0;
        Tweens::Fade(_sliderWhiteOverlay, 0, 0.4f);
    }
    const int from = _currentToken;
    if (rewardIndex == _rewardIndex) {
        _kingTokenProgressionSlider->TweenValue(Ratio(tokens, cost), 0.65f).OnComplete(std::move(onDone));
        Tweens::Value<int>(this, from, tokens, 0.5f, [this, cost](int count) { ShowCount(count, cost); }).Unscaled();
        _currentToken = tokens;
        _neededToken = cost;
        return;
    }
    // The fields move on to the new step before these tweens end, so the callbacks need their own
    // copy of the old cost.
    const int oldCost = _neededToken;
    Tweens::Value<int>(this, from, oldCost, 0.3f, [this, oldCost](int count) { ShowCount(count, oldCost); })
        .Delayed(delay)
        .Unscaled();
    _sliderProgression = _kingTokenProgressionSlider->TweenValue(1, 0.4f).Delayed(delay).OnComplete(
        this, [this, oldCost, onDone = std::move(onDone)] {
            // From here the flash handle takes over as the sign that the bar is busy; both handles
            // are empty by the time onDone runs.
            _sliderProgression = {};
            App::Instance().GetMenuEvents().TokenChestReachedEvent.Raise();
            ShowCount(oldCost, oldCost);
            const Color color = _kingTokenProgressionSliderFillImage->GetColor();
            _kingTokenProgressionSliderFillImage->SetColor(Color::White);
            _sliderFiller = Tweens::Tint(_kingTokenProgressionSliderFillImage, color, 0.5f)
                                .Eased(Ease::Flash, 4)
                                .OnComplete(this, [this, color, onDone] {
                                    _sliderFiller = {};
                                    // Restores the saved colour outright, whatever value the flash
                                    // easing stops on.
                                    _kingTokenProgressionSliderFillImage->SetColor(color);
                                    if (onDone) onDone();
                                });
        });
    // This count does not survive the next call, which finds _nextAnimateReset set and starts from
    // 0.
    _currentToken = tokens;
    _rewardIndex = rewardIndex;
    _neededToken = cost;
    _nextAnimateReset = true;
}

// ---- Reward box

void UIKingTokenRewardBox::Describe(Fields& fields) {
    fields.Child(_backgroundGradient, "Background");
    fields.Child(_rewardBackIcon, "BackIcon");
    fields.Child(_rewardIcon, "Icon");
    fields.Child(_rewardAmount, "Amount");
    fields.Child(_rewardCardAmount, "CardAmount");
    fields.Child(_rewardOverlay, "Overlay");
}

UIKingTokenRewardBox& UIKingTokenRewardBox::Init(int index, const RewardConfig& reward) {
    _index = index;
    // Must come before RefreshElements, which picks the icon from the row and the chest flag
    // stored here. The box keeps a pointer to the row, so the row has to stay alive while the box
    // uses it.
    InitReward(reward);
    RefreshElements();
    App::Instance().GetMenuEvents().TokenChestReachedEvent.Subscribe(_rewardLife.Begin(), [] {});
    return *this;
}

void UIKingTokenRewardBox::InitReward(const RewardConfig& reward) {
    const GameConfigs& configs = CurrentPlayer().Configs();
    _rewardConfig = &reward;
    Color first = GradientBottom, second = GradientTop;
    _rewardAmount->SetText("");
    _rewardCardAmount->SetText("");
    // Undoes the disabling that an unknown reward type causes below, as the box can be filled
    // again for another step.
    _rewardIcon->SetEnabled(true);
    std::string icon;
    switch (reward.RewardType) {
        case RewardType::loot:
            icon = "UI/UI_reward_" + reward.RewardTypeId;
            _rewardAmount->SetText(std::to_string(reward.AmountMax));
            break;
        case RewardType::weapon:
        case RewardType::weaponNew:
            icon = "UI/UI_reward_" + reward.RewardTypeId;
            if (const WeaponConfig* weapon = configs.Weapons.Get(reward.RewardTypeId)) {
                first = Extensions::ToColor1(weapon->RangeType);
                second = Extensions::ToColor2(weapon->RangeType);
            }
            break;
        case RewardType::hero:
        case RewardType::heroNew:
            icon = "UI/UI_" + reward.RewardTypeId;
            if (const HeroConfig* hero = configs.Heroes.Get(reward.RewardTypeId)) {
                first = Extensions::ToColor1(hero->Rarity);
                second = Extensions::ToColor2(hero->Rarity);
            }
            break;
        case RewardType::chest:
            icon = "UI/UI_" + reward.RewardTypeId;
            // A chest id without a sprite of its own falls back to the picture named by the
            // chest's AssetId.
            if (!Resources::Load<Sprite>(icon)) {
                if (const ChestConfig* chest = configs.Chests.Get(reward.RewardTypeId))
                    icon = "UI/UI_" + chest->AssetId();
            }
            break;
        case RewardType::table: break;
        default: _rewardIcon->SetEnabled(false); Log::Warning("UIKingTokenRewardBox.InitReward() failed. ");
    }
    // A sprite named in the row wins over the one derived from the type, and is the only source
    // for a table. If neither gives a name, the previous sprite stays set.
    if (!reward.SpriteName.empty()) icon = "UI/UI_" + reward.SpriteName;
    if (!icon.empty()) _rewardIcon->SetSprite(icon);
    _rewardCardAmount->SetActive(false);
    _backgroundGradient->SetGradientColors(first, second);
    _isChestReward = reward.RewardType == RewardType::chest;
}

void UIKingTokenRewardBox::RefreshElements() {
    // Only chests and rows with their own sprite use the front icon. A loot, weapon or hero row
    // without one gets the back icon, even though InitReward has set a front sprite.
    const bool showsIcon = _isChestReward || (_rewardConfig && !_rewardConfig->SpriteName.empty());
    _rewardIcon->SetActive(showsIcon);
    _rewardBackIcon->SetActive(!showsIcon);
    _rewardOverlay->SetActive(false);
    _rewardCardAmount->SetActive(false);
}

// ---- Track

void UIChestKingToken::Describe(Fields& fields) {
    fields.Child(_kingTokenProgressBar, "ProgressBar");
    fields.Child(_rewardBox, "RewardBox");
    fields.Child(_kingTokenIcon, "KingTokenIcon");
}

void UIChestKingToken::OnCreate() {
    // Taken before the first hop, so that each hop can return the icon to its place.
    _defaultIconPos = _kingTokenIcon->AnchoredPosition();
}

void UIChestKingToken::OnStart() {
    Worlds().Events.KingTokenChestRewardClaimedEvent.Subscribe(this, [](int) {});
}

void UIChestKingToken::OnDestroy() {
    _kingTokenPunchAnim.Kill();
}

UIChestKingToken& UIChestKingToken::Init(const std::string& worldId, IRewardsController* menuRewardController) {
    _menuRewardController = menuRewardController;
    _worldId = worldId;
    const std::shared_ptr<const MiniMapState> state = MiniMapState::Pending();
    // A pending state of this world supplies the starting amounts, which leaves the later run a
    // distance to cover to the live values.
    if (state && state->WorldId == worldId) {
        InitBar(state->KingTokenAmount, state->KingTokenChestIndex);
    } else {
        InitBar(Worlds().GetKingTokenAmount(), Worlds().GetCurrentChestIndex());
    }
    return *this;
}

void UIChestKingToken::SetToCurrent() {
    InitBar(Worlds().GetKingTokenAmount(), Worlds().GetCurrentChestIndex());
}

// The track wraps where the world manager wraps it: at the length of its saved list of steps.
int UIChestKingToken::TrackLength() const {
    const AppConfigs& app = CurrentPlayer().Configs().App;
    // Without step ids or costs the length is 0, which callers test before they take an index
    // modulo it or ask for a step's cost.
    if (app.GetChestCycleIds().empty() || app.GetChestCost().empty()) return 0;
    return Worlds().GetKingTokenChestCount();
}

void UIChestKingToken::InitBar(int tokens, int rewardIndex) {
    _rewardIndex = rewardIndex;
    if (TrackLength() == 0) {
        Log::Warning("The King Token track has no step: its bar stays empty");
        _kingTokenProgressBar->Init(0, 0, rewardIndex);
        return;
    }
    _kingTokenProgressBar->Init(tokens, Worlds().GetKingTokenNeeded(rewardIndex), rewardIndex);
    UpdateRewardConfig();
}

bool UIChestKingToken::IsAnimatingRewards() const {
    return _kingTokenProgressBar->IsAnimatingRewards();
}

void UIChestKingToken::UpdateRewardConfig() {
    // Cleared first, so that a failed lookup leaves null, which ShowChestRewards refuses, and not
    // the row of an earlier step.
    _rewardConfig = nullptr;
    const std::vector<std::string>& cycle = CurrentPlayer().Configs().App.GetChestCycleIds();
    if (cycle.empty()) return;
    // The index wraps at the cycle's own length: step 7 on a cycle of 5 reads entry 2. An entry
    // "abc" then becomes the id "rewardWinAbc".
    std::string entry = cycle[static_cast<size_t>(_rewardIndex) % cycle.size()];
    if (!entry.empty()) entry[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
    std::string id = "rewardWin" + entry;
    if (id == RewardConfigs::RewardWinChestMedium1 || id == RewardConfigs::RewardWinChestMedium2 ||
        id == RewardConfigs::RewardWinChestMedium3) {
        const HeroData* hero = CurrentPlayer().HeroManager().GetHeroData(HeroConfigs::DefaultHeroId);
        // The medium chests give way to this row while the default hero is at level 1 and has not
        // reached the XP objective.
        if (hero && hero->Level() == 1 && !hero->XPObjectiveReached()) id = RewardConfigs::RewardWinChestMediumFirst;
    }
    const RewardConfig* reward = CurrentPlayer().Configs().Rewards.Get(id);
    if (!reward) {
        Log::Warning("Can't find reward config for {}", id);
        Log::Warning("Something went wrong. Wasn't able to find the current reward config for world {}", _worldId);
        return;
    }
    _rewardConfig = reward;
    _rewardBox->Init(_rewardIndex, *reward);
}

// Each landing queues a hop, and one starts only when none is running. The landing that reaches
// count clears both counters, so the icon does not go on hopping long after the flight.
void UIChestKingToken::OnLootParticleReceived(int count) {
    ++_kingTokenPunchQueueCount;
    if (++_ktParticleReceived >= count) _kingTokenPunchQueueCount = _ktParticleReceived = 0;
    if (!_kingTokenPunchAnim.IsRunning()) AppendAnim();
}

void UIChestKingToken::AppendAnim() {
    const Vec3 at = _kingTokenIcon->LocalPosition();
    _kingTokenPunchAnim =
        Sequence(this).Append(Tweens::LocalJump(_kingTokenIcon, at, 12, 1, 0.18f)
                                  .OnStart(this, [this] { _kingTokenIcon->SetAnchoredPosition(_defaultIconPos); })
                                  .OnComplete(this, [this] {
                                      // Cleared so that the routine below sees no running hop.
                                      // Three landings within one hop leave a queue of 2 at its
                                      // end, and another hop follows.
                                      _kingTokenPunchAnim = {};
                                      --_kingTokenPunchQueueCount;
                                      if (GetNode().IsActive()) {
                                          StartRoutine(WatchJumpCR());
                                      } else {
                                          // An inactive node starts no routine here, so the hops
                                          // still queued are dropped.
                                          _kingTokenPunchQueueCount = 0;
                                      }
                                  }));
}

Routine UIChestKingToken::WatchJumpCR() {
    _kingTokenIcon->SetLocalScale(Vec3(1, 1, 1));
    _kingTokenIcon->SetAnchoredPosition(_defaultIconPos);
    // The count can be below zero: it may be cleared during a hop, whose end then takes one off.
    if (_kingTokenPunchQueueCount <= 0) co_return;
    co_await NextFrame();
    // A landing during the awaited frame may already have started a hop.
    if (!_kingTokenPunchAnim.IsRunning()) AppendAnim();
}

void UIChestKingToken::OnAllKingTokenCollected() {
    _kingTokenPunchQueueCount = 0;
    UpdateTokenProgressBar(0);
}

// Moves the bar on by one step at most. With the bar at step 2 and the player at step 4, it fills
// step 2, sets _rewardIndex to 3 and leaves the rest to the call made when the reveal closes.
void UIChestKingToken::UpdateTokenProgressBar(float delay) {
    const int length = TrackLength();
    if (length == 0) return;
    int tokens = Worlds().GetKingTokenAmount();
    int cost = Worlds().GetKingTokenNeeded(_rewardIndex);
    const int completed = _rewardIndex;
    if (_rewardIndex != Worlds().GetCurrentChestIndex()) {
        // _rewardConfig still holds the completed step after this line, and must until
        // ShowChestRewards has paid from it; the reveal's close refreshes it.
        _rewardIndex = (_rewardIndex + 1) % length;
        tokens = cost;
        cost = Worlds().GetKingTokenNeeded(_rewardIndex);
    }
    _kingTokenProgressBar->Animate(tokens, cost, _rewardIndex,
                                   {this, [this, completed] { MaybeShowChestRewards(completed); }}, delay);
}

void UIChestKingToken::MaybeShowChestRewards(int rewardIndex) {
    if (Worlds().GetKingTokenRewardStatus(rewardIndex) != WinRewardStatus::Claimable) return;
    if (!MayShowReveal()) {
        _kingTokenPunchQueueCount = 0;
        return;
    }
    // Set before the wait, so that MaybePayPendingChests cannot pay the same step meanwhile.
    _isPaying = true;
    StartRoutine(ShowChestRewardsCR(rewardIndex));
}

Routine UIChestKingToken::ShowChestRewardsCR(int rewardIndex) {
    co_await Seconds(RewardDelay);
    // The screen may have changed during the wait, so the test is made again. If it fails the flag
    // must drop, or later payments would stay blocked.
    if (MayShowReveal()) {
        ShowChestRewards(rewardIndex);
    } else {
        _isPaying = false;
    }
}

// The reveal belongs over the map. While another screen stands above the home screen, or a fight has taken its place,
// a completed step stays claimable, and is paid when the page has the focus again.
bool UIChestKingToken::MayShowReveal() const {
    if (!GetNode().IsActive()) return false;
    const Ref<UIMenu> screen = GetNode().GetInParents<UIMenu>();
    return !screen || (screen->HasFocus() && !screen->IsLeaving());
}

// After the reveal has closed, as the bar runs.
Routine UIChestKingToken::PayPendingChestsCR() {
    co_await Seconds(NextStepDelay);
    MaybePayPendingChests();
}

bool UIChestKingToken::MaybePayPendingChests() {
    const int length = TrackLength();
    if (length == 0 || _isPaying || IsAnimatingRewards() || !MayShowReveal()) return false;
    const int current = Worlds().GetCurrentChestIndex();
    for (int k = 0; k < length; ++k) {
        // Starting at the current step puts the oldest first: with 5 steps and current 2, the
        // order is 2, 3, 4, 0, 1, as step 1 was finished last.
        const int step = (current + k) % length;
        if (Worlds().GetKingTokenRewardStatus(step) != WinRewardStatus::Claimable) continue;
        // The step's own reward, whatever step the bar shows.
        const int shown = _rewardIndex;
        // UpdateRewardConfig reads _rewardIndex, so the member is lent to the claimable step and
        // then put back, which keeps the bar's position.
        _rewardIndex = step;
        UpdateRewardConfig();
        _rewardIndex = shown;
        _isPaying = true;
        ShowChestRewards(step);
        return true;
    }
    return false;
}

void UIChestKingToken::ShowChestRewards(int rewardIndex) {
    // Lowered first so that an early return leaves payments open; it is raised again just before
    // the reveal is shown.
    _isPaying = false;
    if (!_rewardConfig) return Log::Warning("Can't redeem reward because rewardConfig is null");
    const RewardConfig& row = *_rewardConfig;
    Player& player = CurrentPlayer();
    const ChestConfig* chest =
        row.RewardType == RewardType::chest ? player.Configs().Chests.Get(row.RewardTypeId) : nullptr;
    const RewardContext context{.LastUnlockedWorldId = _worldId, .NewCardOneXP = true};
    std::shared_ptr<Reward> reward = player.GetRewardFactory().Create(row.Id, context);
    // A step whose reward cannot be built stays claimable, for a later table to pay it.
    if (!reward) return Log::Warning("Invalid reward: {}", row.Id);
    // Claimed only once the reward exists, and credited before the reveal, so the player is paid
    // even when there is no reveal controller.
    Worlds().ClaimKingTokenChest(rewardIndex);
    player.RewardManager().Redeem(reward, TransactionReason::generic);
    const std::string picture = chest ? chest->AssetId() : row.SpriteName;
    if (!_menuRewardController) return Log::Warning("There is no reward reveal for the King Token chest");
    _isPaying = true;
    _menuRewardController->Show({reward},
                                {this,
                                 [this] {
                                     _isPaying = false;
                                     UpdateRewardConfig();
                                     // Must be read before UpdateTokenProgressBar, which may
                                     // advance _rewardIndex and make the two equal.
                                     const bool toNextStep = _rewardIndex != Worlds().GetCurrentChestIndex();
                                     UpdateTokenProgressBar(NextStepDelay);
                                     // The bar's run pays the next completed step; else any left over.
                                     if (!toNextStep) StartRoutine(PayPendingChestsCR());
                                 }},
                                picture, TransactionReason::generic);
}

}  // namespace pelrook
