// The wallet on screen: a bar for coins and one for rubies, on the top bar of the menus. A bar counts to each new
// balance; screens that fly reward icons at it lock it first, so that it counts when they land.
#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class CanvasGroup;
class Image;
class Text;
class UIGameButton;
struct LootProfile;
enum class TransactionReason;

class UILootBarPlayer : public Component {
public:
    static constexpr const char* CoinsTag = "LootCoinsBar";
    static constexpr const char* RubyTag = "LootRubyBar";

    // The bar on the node with the tag; null for none.
    static Ref<UILootBarPlayer> Get(std::string_view tag);

    // Holds the coin and ruby bars at what they show, for loot that will fly to them; each flight unlocks its bar.
    static void LockWallet();

    // A tap on the bar runs the action, when there is one.
    void Init(std::string lootId, Action onClick);

    void Lock();
    void Unlock();

    // "0", or the amount in the pattern "### ### ###".
    void UpdateAmount(int amount);

    // The bar shows no generation rate.
    void UpdateLootGenerator() {}

    int LastTargetAmount() const { return _lastTargetAmount; }

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override { Listen(); }
    void OnDisable() override { _walletLife.End(); }

private:
    // Follows the wallet from Init, Unlock or OnEnable until Lock or OnDisable.
    void Listen();
    void OnLootUpdated(const LootProfile& loot, int delta, TransactionReason reason);
    void CountTo(int amount);

    Ref<Text> _lootAmountText;
    Ref<Text> _lootGenerationAmountText;
    Ref<Image> _lootIcon;
    Ref<UIGameButton> _button;
    Ref<Text> _keyTimerText;
    Lifetime _walletLife;

    std::string _lootId;
    int _lastTargetAmount = 0;
    Tween _animationTween;
    Sequence _amountTextSequence;
};

// The top bar of the menus, drawn above the stacked screens.
class UIMenuHudPanel : public Component {
public:
    void Show();
    void Hide();

    Ref<UILootBarPlayer> CoinsBar() const { return _coinsBar; }
    Ref<UILootBarPlayer> RubyBar() const { return _rubyBar; }

    // The shop's sections, which the bars open.
    static constexpr const char* ShopTemplate = "UI/UIShopPanel";

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UILootBarPlayer> _coinsBar;
    Ref<UILootBarPlayer> _rubyBar;
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace pelrook
