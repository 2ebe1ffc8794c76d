// The HUD's counters of what the running level has gathered (coins, rubies, King Tokens), and the lines of the results
// screen's gathered-loot list. A counter starts at "0" for every level and never shows the wallet.
#pragma once

#include <string>

#include "battle/loot/ILootBar.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class GameState;
class Image;
class Text;

class UILootBar : public ILootBar {
public:
    // With autoUpdate the counter follows every change of the gathered amount at once and hops its icon; without it,
    // the counter waits until the loot in flight has arrived.
    void Init(const std::string& lootId, GameState& gameState, bool autoUpdate);

    // Each piece of flying loot queues a hop of the icon; the last piece of a drop drops the hops still queued.
    void OnLootParticleReceived(int particleCount) override;
    void OnAllLootParticleCollected() override;
    void OnLootUpdated(const std::string& lootId, int lootAmount);
    void StopIconPunchAnim();

    void UpdateAmount(int amount);

    Ref<Node> LootIcon() const { return _lootIconRect; }
    const std::string& LootId() const { return _lootId; }

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override { RegisterEvents(); }
    void OnDisable() override { UnRegisterEvents(); }
    void OnDestroy() override { _iconPunchAnim.Kill(); }

private:
    void RegisterEvents();
    void UnRegisterEvents();
    void AnimateText();
    void AppendAnim();
    Tween IconJump() const;
    Routine LootParticleAnimWatcherCR();

    Ref<Text> _lootAmountText;
    Ref<Image> _lootIcon;
    Ref<Node> _lootIconRect;
    std::string _lootId;
    Ref<GameState> _gameState;
    // From Init or OnEnable until OnDisable.
    Lifetime _stateLife;
    bool _autoUpdate = false;
    Sequence _iconAnim;
    Sequence _amountTextSequence;
    int _currentAmount = 0;
    int _lastTargetAmount = 0;
    Sequence _iconPunchAnim;
    // Signed: a drop's last piece resets it while a hop still runs, whose end then takes one more away.
    int _iconPunchQueueCount = 0;
    Vec2 _defaultIconPos{0};
    int _particleReceived = 0;
};

// One line of the gathered-loot list.
class UILootItem : public Component {
public:
    void Init(const std::string& lootId, int lootAmount);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _amountText;
    Ref<Image> _lootImage;
};

}  // namespace pelrook
