/*
 * Sizes a canvas to the camera's view and writes canvas settings into the draw order's current
 * scope. Order, visibility, opacity, ray blocking and clipping all meet in that scope, where
 * groups and masks combine with what it already holds instead of replacing it.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/DrawOrder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(Canvas);
PELROOK_COMPONENT(CanvasScaler);
PELROOK_COMPONENT(CanvasGroup);
PELROOK_COMPONENT(Mask);

void Canvas::Describe(Fields& fields) {
    fields("SortingOrder", SortingOrder);
    fields("OwnCamera", OwnCamera);
}

void Canvas::AddTo(DrawOrder& order) {
    order.CurrentScope().Canvas = {SortingOrder, GetNode().Position().z};
    if (OwnCamera && !OwnCamera->IsLive()) order.CurrentScope().IsHidden = true;
}

float CanvasScaler::ScaleFactor() const {
    const Vec2 factors = Screen::Size() / ReferenceSize;
    // On a 1080 by 2400 screen the factors are 1 and 1.25, so a match of 0.5 gives 1.125.
    return Lerp(factors.x, factors.y, MatchWidthOrHeight);
}

void CanvasScaler::Fit() {
    Node& node = GetNode();
    const Rect view = Camera::View();
    const Vec2 size = Screen::Size() / ScaleFactor();
    node.SetSize(size);
    // World units to a canvas unit: a view 10 high over 2000 units gives 0.005.
    node.SetLocalScale(view.Height() / size.y);
    node.SetPosition(view.Center());
}

void CanvasScaler::Describe(Fields& fields) {
    fields("MatchWidthOrHeight", MatchWidthOrHeight);
}

void CanvasGroup::Describe(Fields& fields) {
    fields("Alpha", _alpha);
    fields("Interactable", Interactable);
    fields("BlocksRays", BlocksRays);
}

void CanvasGroup::AddTo(DrawOrder& order) {
    DrawOrder::Scope& scope = order.CurrentScope();
    scope.Alpha *= Clamp01(_alpha);
    scope.BlocksRays = scope.BlocksRays && BlocksRays;
}

void Mask::AddTo(DrawOrder& order) {
    std::optional<Rect>& clip = order.CurrentScope().Clip;
    const Rect own = GetNode().WorldRect();
    // A mask can only narrow a clip that is already there, never widen it.
    clip = clip ? clip->Intersected(own) : own;
}

}  // namespace pelrook
