#include "engine/ui/InputHandler.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace pelrook {
namespace {

InputHandler* HandlerOn(const Node& node) {
    for (const auto& component : node.Components()) {
        auto* handler = dynamic_cast<InputHandler*>(component.get());
        if (handler && handler->IsLive() && handler->WantsPointer()) return handler;
    }
    return nullptr;
}

// The point is in the world, as the camera's view is found once for a whole cast.
bool IsUnder(const DrawOrder::Entry& entry, Vec2 worldPosition) {
    const std::optional<Rect>& clip = entry.Inherited.Clip;
    if (clip && !clip->Contains(worldPosition)) return false;
    const Node& node = entry.Item->GetNode();
    const std::optional<Affine> worldToLocal = node.LocalToWorld().Inverse();
    return worldToLocal && node.LocalRect().Contains(*worldToLocal * worldPosition);
}

}  // namespace

PELROOK_COMPONENT(HitArea);

Ref<InputHandler> InputHandler::Above(const Node& node) {
    for (const Node* each = &node; each; each = each->ParentNode()) {
        if (InputHandler* handler = HandlerOn(*each)) return handler;
    }
    return {};
}

void InputHandler::OnCreate() {
    if (!GetNode().Find<Graphic>()) GetNode().Add<HitArea>()->TakesRays = false;
}

std::vector<Ref<Graphic>> RayCast(Vec2 screenPosition) {
    std::vector<Ref<Graphic>> hits;
    if (!Rect{Vec2(0), Screen::Size()}.Contains(screenPosition)) return hits;
    // Below a group that lets rays through, or a mask that the point is outside, nothing can be hit.
    const Vec2 worldPosition = Camera::ScreenToWorld(screenPosition);
    const DrawOrder::Sieve sieve{
        .WalksBelow =
            [&](const DrawOrder::Scope& scope) {
                return scope.BlocksRays && (!scope.Clip || scope.Clip->Contains(worldPosition));
            },
        // Few graphics are under the point, so that is asked before their components are searched for a handler.
        .Keeps =
            [&](const DrawOrder::Entry& entry) {
                return entry.AsGraphic && IsUnder(entry, worldPosition) && TakesRays(entry);
            },
        .KeepsGraphicsOnly = true,
    };
    DrawOrder order;
    for (const DrawOrder::Entry& entry : order.Collect(sieve)) hits.emplace_back(entry.AsGraphic);
    std::ranges::reverse(hits);
    return hits;
}

bool TakesRays(const DrawOrder::Entry& entry) {
    const Graphic* graphic = entry.AsGraphic;
    return graphic && entry.Inherited.BlocksRays && (graphic->TakesRays || HandlerOn(graphic->GetNode()));
}

std::optional<Vec2> ScreenToLocal(const Node& node, Vec2 screenPosition) {
    const std::optional<Affine> worldToLocal = node.LocalToWorld().Inverse();
    if (!worldToLocal) return std::nullopt;
    return *worldToLocal * Camera::ScreenToWorld(screenPosition);
}

}  // namespace pelrook
