// One item lying on the board. It lights up under the attack area, and is collected or expires.
#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace pelrook {

class Reward;
class SpriteRenderer;
struct GameEvents;

// What falls, and what becomes of it.
struct LootOrder {
    // Null for the coins of a hit and the currency of a chain.
    std::shared_ptr<Reward> Prize;
    std::string LootId;
    int Amount = 1;
    Action OnCollect;

    // Where an item flies when it is collected.
    Vec3 Target{0, 0.5f, 0};
    bool ShowAmount = true;
    std::string Label;
};

// Its node hangs under a pivot of its own, which goes with it.
class LootDrop : public Component, public ContactListener {
public:
    static constexpr int NeverExpires = INT_MAX;

    // Either way it has left the board.
    Event<LootDrop&> AnimationStartedEvent;
    Event<LootDrop&> ExpiredEvent;

    void Init(LootOrder order, int rounds, GameEvents& events);

    const std::string& LootId() const { return _order.LootId; }
    const std::shared_ptr<Reward>& Prize() const { return _order.Prize; }
    bool IsCard() const;

    // It has landed.
    void OnLootDropped() { _isReadyForCollecting = true; }
    void Collect();
    void ForceCollect();

    void OnContactBegin(Collider& other) override;
    void OnContactEnd(Collider& other) override;

private:
    void OnRoundStarted();
    void OnArrived();
    void SetHighlighted(bool isHighlighted);

    LootOrder _order;
    GameEvents* _events = nullptr;
    int _roundsLeft = NeverExpires;
    bool _isReadyForCollecting = false;
    bool _isLeaving = false;
    Ref<Node> _marker;
    Ref<SpriteRenderer> _selectionShadow;
    Ref<SpriteRenderer> _picture;
    std::vector<Ref<Collider>> _touching;
};

}  // namespace pelrook
