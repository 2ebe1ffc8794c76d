/*
 * Takes a board item from its landing to its end: collection flies it to the order's target and
 * pays there, while expiry shrinks it away unpaid. Init must come first, since it sets the order,
 * the rounds and the pictures that the rest works on. Whichever end comes first sets _isLeaving,
 * which shuts out the other. Both ends destroy the pivot, and the item goes with it.
 */
#include "battle/loot/LootDrop.h"

#include "characters/weapons/WeaponShape.h"
#include "common/utils/CollectionUtils.h"
#include "common/utils/TransformExtensions.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Text.h"
#include "player/events/GameEvents.h"
#include "player/rewards/Rewards.h"

namespace pelrook {
namespace {

// Over the HUD.
constexpr int FlyingOrder = 105;

}  // namespace

void LootDrop::Init(LootOrder order, int rounds, GameEvents& events) {
    _order = std::move(order);
    _roundsLeft = rounds;
    _events = &events;
    events.RoundStartedEvent.Subscribe(this, &LootDrop::OnRoundStarted);

    Node& item = GetNode();
    _marker = item.FindChild("Target");
    _selectionShadow = TransformExtensions::FindChildComponent<SpriteRenderer>(item, "ShadowSelect");
    _picture = item.Get<SpriteRenderer>();
    if (!_picture) _picture = TransformExtensions::FindChildComponent<SpriteRenderer>(item, "Image");
    SetHighlighted(false);

    if (!_order.ShowAmount) return;
    if (const Ref<Text> label = item.GetInChildren<Text>()) return label->SetText(_order.Label);
    Log::Warning("{} having issue for showing amount of {}", item.Name, _order.Label);
}

bool LootDrop::IsCard() const {
    return _order.Prize && _order.Prize->IsCard;
}

void LootDrop::Collect() {
    if (_isLeaving || !_isReadyForCollecting) return;
    _isLeaving = true;
    SetHighlighted(false);
    AnimationStartedEvent.Raise(*this);
    _picture->SortingOrder = FlyingOrder;
    // Tweens still running on the node are finished before the flight starts, or they would go on
    // moving it.
    Tweens::Complete(GetNode());
    Tweens::Move(this, _order.Target, 0.4f).OnComplete(this, &LootDrop::OnArrived);
}

void LootDrop::ForceCollect() {
    // Marks the item as landed, so that one still in the air is collected too.
    OnLootDropped();
    Collect();
}

void LootDrop::OnContactBegin(Collider& other) {
    const Ref<WeaponShape> shape = other.GetNode().Get<WeaponShape>();
    if (!shape || !shape->IsActive() || _isLeaving) return;
    CollectionUtils::AddUnique(_touching, Ref(other));
    SetHighlighted(true);
}

void LootDrop::OnContactEnd(Collider& other) {
    const Ref<WeaponShape> shape = other.GetNode().Get<WeaponShape>();
    if (!shape) return;
    std::erase(_touching, Ref(other));
    // Another weapon still over the item keeps it lit, unless the shape that leaves is no longer
    // active.
    if (_touching.empty() || !shape->IsActive()) SetHighlighted(false);
}

void LootDrop::OnRoundStarted() {
    if (_isLeaving) return;
    // With 3 rounds the item starts to blink on the third round start and expires on the fourth.
    if (--_roundsLeft == 0) {
        Sequence(this)
            .Append(Tweens::Fade(_picture, 0, 0.5f))
            .Append(Tweens::Fade(_picture, 1, 0.5f))
            .Looped(Tween::Forever);
    } else if (_roundsLeft < 0) {
        _isLeaving = true;
        ExpiredEvent.Raise(*this);
        Tweens::Scale(this, 0, 0.3f).Eased(Ease::InBounce).OnComplete(GetNode().Parent().Get(), &Node::Destroy);
    }
}

void LootDrop::OnArrived() {
    // The order is paid before listeners hear of the pickup.
    _order.OnCollect();
    _events->LootPickupEvent.Raise(_order.LootId, _order.Prize);
    GetNode().Parent()->Destroy();
}

void LootDrop::SetHighlighted(bool isHighlighted) {
    if (_marker) _marker->SetActive(isHighlighted);
    if (_selectionShadow) _selectionShadow->SetEnabled(isHighlighted);
}

}  // namespace pelrook
