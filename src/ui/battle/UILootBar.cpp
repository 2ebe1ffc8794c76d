/*
 * Keeps one loot counter in step with the amount gathered in battle. A loot event records the new
 * target; with auto-update on, the text counts up to it at once and the icon hops, otherwise the
 * count waits for OnAllLootParticleCollected. Arriving particles drive a separate chain of hops,
 * in which the end of one starts the next while more are queued. Init has to supply the loot id
 * and the game state before an event can count.
 */
#include "ui/battle/UILootBar.h"

#include "battle/GameState.h"
#include "common/utils/StringUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace pelrook {
namespace {

constexpr float CountSeconds = 0.2f;
constexpr float JumpHeight = 12;
constexpr float JumpSeconds = 0.18f;

}  // namespace

PELROOK_COMPONENT(UILootBar);
PELROOK_COMPONENT(UILootItem);

void UILootBar::Init(const std::string& lootId, GameState& gameState, bool autoUpdate) {
    _lootId = lootId;
    _autoUpdate = autoUpdate;
    _lootIcon->SetSprite("UI/" + lootId);
    _gameState = gameState;
    UpdateAmount(0);
    _lastTargetAmount = 0;
    if (_lootIconRect) _defaultIconPos = _lootIconRect->AnchoredPosition();
    RegisterEvents();
}

// OnEnable can run before Init has supplied a game state; the null check then leaves the
// subscription to Init.
void UILootBar::RegisterEvents() {
    _iconAnim.Kill();
    if (_gameState) _gameState->LootUpdatedEvent.Subscribe(_stateLife.Begin(), this, &UILootBar::OnLootUpdated);
}

void UILootBar::UnRegisterEvents() {
    _stateLife.End();
    _iconAnim.Kill();
}

// Amounts keep the pattern's leading blanks, so that the digits stay where they are as the count grows.
void UILootBar::UpdateAmount(int amount) {
    _lootAmountText->SetText(amount == 0 ? "0" : StringUtils::GroupDigitsPadded(amount));
}

// Other loot and a repeated amount are ignored, so they cause no hop. A change from 5 to 8 sets
// the count to start at 5 and end at 8.
void UILootBar::OnLootUpdated(const std::string& lootId, int lootAmount) {
    if (lootId != _lootId || lootAmount == _lastTargetAmount) return;
    _currentAmount = _lastTargetAmount;
    _lastTargetAmount = lootAmount;
    if (!_autoUpdate) return;

    AnimateText();
    // The text is already on its way; a hop in progress is left to finish, not restarted.
    if (_iconAnim.IsRunning()) return;
    _iconAnim = Sequence(this);
    if (_lootIconRect) _iconAnim.Insert(0, IconJump());
    _iconAnim.OnComplete(this, [this] {
        _lootIcon->GetNode().SetLocalScale(1);
        _iconAnim = {};
    });
}

// Counts up from where the last count stopped, on the wall clock: a slowed fight does not slow it.
void UILootBar::AnimateText() {
    if (!_amountTextSequence.IsRunning()) {
        _amountTextSequence = Sequence(this);
        _amountTextSequence.Unscaled();
        _amountTextSequence.OnComplete(this, [this] { _amountTextSequence = {}; });
    }
    const auto get = [this] { return _currentAmount; };
    const auto set = [this](int amount) {
        _currentAmount = amount;
        UpdateAmount(amount);
    };
    _amountTextSequence.Append(Tweens::Property<int>(this, get, set, _lastTargetAmount, CountSeconds));
}

Tween UILootBar::IconJump() const {
    return Tweens::LocalJump(_lootIconRect, _lootIconRect->LocalPosition(), JumpHeight, 1, JumpSeconds);
}

// If three particles land during one hop, the first starts it, the second raises the queue to 2
// and the third clears the queue, so no further hop follows.
void UILootBar::OnLootParticleReceived(int particleCount) {
    ++_iconPunchQueueCount;
    if (++_particleReceived >= particleCount) {
        _iconPunchQueueCount = 0;
        _particleReceived = 0;
    }
    if (!_iconPunchAnim.IsRunning()) AppendAnim();
}

void UILootBar::AppendAnim() {
    if (!_iconPunchAnim.IsRunning()) _iconPunchAnim = Sequence(this);
    if (!_lootIconRect) return;
    _iconPunchAnim.Append(IconJump().OnComplete(this, [this] {
        _iconPunchAnim = {};
        --_iconPunchQueueCount;
        if (GetNode().IsActive()) {
            StartRoutine(LootParticleAnimWatcherCR());
        } else {
            Log::Warning("UILootBar.AppendAnim(): {} is not active yet, its icon animations are skipped",
                         GetNode().Name);
        }
    }));
}

// Undoes leftover scale and offset before the next hop, which jumps from wherever the icon stands
// and would otherwise carry the offset on.
Routine UILootBar::LootParticleAnimWatcherCR() {
    _lootIconRect->SetLocalScale(1);
    _lootIconRect->SetAnchoredPosition(_defaultIconPos);
    if (_iconPunchQueueCount <= 0) co_return;
    co_await NextFrame();
    AppendAnim();
}

void UILootBar::OnAllLootParticleCollected() {
    _iconPunchQueueCount = 0;
    AnimateText();
}

void UILootBar::StopIconPunchAnim() {
    _iconPunchQueueCount = 0;
}

void UILootBar::Describe(Fields& fields) {
    fields.Child(_lootAmountText, "LootAmountText");
    fields.Child(_lootIcon, "LootIcon");
    fields.OptionalChild(_lootIconRect, "LootIcon");
}

// The amount is written plain, without the counter's digit grouping or padding.
void UILootItem::Init(const std::string& lootId, int lootAmount) {
    _lootImage->SetSprite("UI/" + lootId);
    _amountText->SetText(std::to_string(lootAmount));
}

void UILootItem::Describe(Fields& fields) {
    fields.Child(_amountText, "AmountText");
    fields.Child(_lootImage, "LootImage");
}

}  // namespace pelrook
