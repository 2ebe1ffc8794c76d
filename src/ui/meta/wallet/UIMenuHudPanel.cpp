/*
 * Shows wallet balances as bars that count to each new amount. The panel gives each of its two
 * bars a loot id and a tap action; the bar then subscribes to the wallet's update event and turns
 * a matching change into a queued count and a punch of its icon and text. Lock ends the
 * subscription but keeps the last target amount, and Unlock counts from that target to the present
 * balance in one step.
 */
#include "ui/meta/wallet/UIMenuHudPanel.h"

#include "app/App.h"
#include "common/utils/ScreenAdaptation.h"
#include "common/utils/StringUtils.h"
#include "data/GameConstant.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/wallet/PlayerLootManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/home/MetaScreens.h"

namespace pelrook {
namespace {

constexpr float CountSeconds = 0.2f;
constexpr float PunchDelay = 0.3f;
constexpr float PunchSeconds = 0.2f;
constexpr float PunchStrength = 0.3f;
constexpr float FadeSeconds = 0.2f;

// Null until there is a player, so that a bar enabled earlier can ask without reaching for one.
PlayerLootManager* Wallet() {
    return App::HasPlayer() ? &App::Instance().GetPlayer().LootManager() : nullptr;
}

}  // namespace

PELROOK_COMPONENT(UILootBarPlayer);
PELROOK_COMPONENT(UIMenuHudPanel);

Ref<UILootBarPlayer> UILootBarPlayer::Get(std::string_view tag) {
    const Ref<Node> node = Scenes::FindByTag(tag);
    return node ? node->Get<UILootBarPlayer>() : nullptr;
}

void UILootBarPlayer::LockWallet() {
    for (const char* tag : {RubyTag, CoinsTag}) {
        if (const Ref<UILootBarPlayer> bar = Get(tag)) bar->Lock();
    }
}

void UILootBarPlayer::Init(std::string lootId, Action onClick) {
    _lootId = std::move(lootId);
    _lootIcon->SetSprite("UI/" + _lootId);
    // Set before Listen, so that the first update counts from the balance on show. The opening
    // amount is written at once, without a count.
    _lastTargetAmount = Wallet() ? Wallet()->GetLoot(_lootId).Amount() : 0;
    UpdateAmount(_lastTargetAmount);
    Listen();
    if (_lootGenerationAmountText) _lootGenerationAmountText->SetActive(false);
    if (_keyTimerText) _keyTimerText->SetText("");
    if (_button && onClick) _button->OnClick(this, std::move(onClick));
}

void UILootBarPlayer::Lock() {
    _walletLife.End();
    // Finishes a running punch early. The count sequence is left alone, so a count already under
    // way still reaches its target.
    _animationTween.Complete();
}

void UILootBarPlayer::Unlock() {
    if (!App::IsCreated() || !Wallet()) return;
    Listen();
    const int amount = Wallet()->GetLoot(_lootId).Amount();
    // The missed changes arrive as one: a bar locked at 100 with 150 now in the wallet gets a
    // delta of 50 and counts from 100 to 150. If nothing changed the delta is 0 and OnLootUpdated
    // returns.
    OnLootUpdated({.LootId = _lootId, .Amount = amount}, amount - _lastTargetAmount, TransactionReason::generic);
}

void UILootBarPlayer::UpdateAmount(int amount) {
    _lootAmountText->SetText(amount == 0 ? "0" : StringUtils::GroupDigitsPadded(amount));
}

void UILootBarPlayer::Describe(Fields& fields) {
    fields.Child(_lootAmountText, "Amount");
    // A bar's layout may lack the optional children, so Init and OnLootUpdated test them before
    // use.
    fields.OptionalChild(_lootGenerationAmountText, "Generation");
    fields.Child(_lootIcon, "Icon");
    fields.OptionalChild(_button, "Button");
    fields.OptionalChild(_keyTimerText, "KeyTimer");
}

void UILootBarPlayer::Listen() {
    // OnEnable can come before Init, when the id is still empty; the subscription then waits for
    // Init.
    if (Wallet() && !_lootId.empty())
        Wallet()->Events.LootUpdatedEvent.Subscribe(_walletLife.Begin(), this, &UILootBarPlayer::OnLootUpdated);
}

void UILootBarPlayer::OnLootUpdated(const LootProfile& loot, int delta, TransactionReason) {
    if (loot.LootId != _lootId || delta == 0) return;
    CountTo(loot.Amount);
    if (_keyTimerText) _keyTimerText->SetText("");
}

// Counts run one after the other, and the punch comes once for a burst of changes.
void UILootBarPlayer::CountTo(int amount) {
    // Starts from the last target and not from the number on screen, because earlier counts may
    // still be queued. Changes from 100 to 120 and then to 150 play as 100 to 120 and 120 to 150,
    // 0.2 seconds each.
    const Tween count =
        Tweens::Value<float>(this, static_cast<float>(_lastTargetAmount), static_cast<float>(amount), CountSeconds,
                             [this](float value) { UpdateAmount(static_cast<int>(std::lround(value))); })
            .Unscaled();
    if (!_amountTextSequence.IsRunning()) {
        _amountTextSequence = Sequence(this);
        _amountTextSequence.Unscaled();
    }
    _amountTextSequence.Append(count);
    _lastTargetAmount = amount;

    if (_animationTween.IsRunning()) return;
    // Puts both scales back to exactly 1 once the punch is over, so that no remainder builds up
    // over many punches.
    const auto settle = [this] {
        _lootIcon->GetNode().SetLocalScale(1);
        _lootAmountText->GetNode().SetLocalScale(1);
    };
    _animationTween = Sequence(this)
                          .AppendInterval(PunchDelay)
                          .Append(Tweens::PunchScale(_lootIcon, PunchStrength, PunchSeconds))
                          .Join(Tweens::PunchScale(_lootAmountText, PunchStrength, PunchSeconds))
                          .OnComplete(this, settle);
}

void UIMenuHudPanel::Show() {
    _canvasGroup->BlocksRays = true;
    Tweens::Fade(_canvasGroup, 1, FadeSeconds);
}

// A bar faded out must not take the taps meant for the board below it.
void UIMenuHudPanel::Hide() {
    _canvasGroup->BlocksRays = false;
    Tweens::Fade(_canvasGroup, 0, FadeSeconds);
}

void UIMenuHudPanel::Describe(Fields& fields) {
    fields.Child(_coinsBar, "Coins");
    fields.Child(_rubyBar, "Rubies");
    fields.Sibling(_canvasGroup);
}

void UIMenuHudPanel::OnCreate() {
    // The panel gets a canvas of its own, as the sorting order is set there and not on the node.
    GetNode().GetOrAdd<Canvas>()->SortingOrder = GameConstant::SortingLayer_InventoryHUD;
    SafeAreaContainer::InitUnder(GetNode());
    _coinsBar->Init("lootCoin", {this, [] { MetaScreens::ShowShop(ShopSection::Coins); }});
    _rubyBar->Init("lootRuby", {this, [] { MetaScreens::ShowShop(ShopSection::Rubies); }});
}

}  // namespace pelrook
