/*
 * Puts a skin's sprites on the stage and lays them out for a tall or an ordinary screen. Init
 * stores the skin and calls LayOut; after that the update compares the screen's shape with the one
 * last laid out and repeats LayOut when it changes. The target board and the centre light have
 * calls of their own.
 */
#include "effects/world/WorldRenderer.h"

#include "effects/world/WorldSkin.h"
#include "engine/core/Log.h"
#include "engine/render/Lights.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

constexpr float TallScale = 1.3f;

}  // namespace

PELROOK_COMPONENT(WorldRenderer);

void WorldRenderer::Init(std::string_view skinName) {
    const WorldSkin* skin = WorldSkin::Load(skinName);
    if (!skin) return Log::Warning("Can't load world' skin: {}", skinName);
    _skin = skin;
    Background->SetSprite(skin->Background);
    OverlayTop->SetSprite(skin->OverlayTop);
    OverlayBottom->SetSprite(skin->OverlayBottom);
    TargetSprite->SetSprite(skin->GroundTarget);
    LayOut();
}

void WorldRenderer::UpdateCenterLight(bool useCenterLight, Color targetCenterColor) {
    _centerLight->SetActive(useCenterLight);
    _centerLight->SetColor(targetCenterColor);
}

void WorldRenderer::ShowTarget() {
    StartRoutine(ShowTargetCR());
}

void WorldRenderer::Describe(Fields& fields) {
    fields.Child(Background, "Background");
    fields.Child(OverlayTop, "OverlayTop");
    fields.Child(OverlayBottom, "OverlayBottom");
    fields.Child(FXHolder, "FXHolder");
    fields.Child(TargetSprite, "GroundTarget");
    fields.Child(_centerLight, "CenterLight");
    fields("OverlayBottomPosY", _overlayBottomPosY);
}

// The window can be resized in the middle of a fight.
void WorldRenderer::OnUpdate() {
    // The skin is null until Init has found one, and LayOut reads it unchecked. LayOut runs on a
    // change only, because it destroys the effects and clones them again.
    if (_skin && _isLaidOutTall != IsTallScreen()) LayOut();
}

void WorldRenderer::LayOut() {
    _isLaidOutTall = IsTallScreen();
    for (const auto& sprite : {Background, OverlayTop, OverlayBottom}) {
        sprite->GetNode().SetLocalScale(_isLaidOutTall ? TallScale : 1);
    }
    OverlayTop->GetNode().SetLocalY(_isLaidOutTall ? _skin->OverlayTopPosYLarge : _skin->OverlayTopPosY);
    // On an ordinary screen the height is this component's own field, not the skin's.
    OverlayBottom->GetNode().SetLocalY(_isLaidOutTall ? _skin->OverlayBottomPosYLarge : _overlayBottomPosY);

    // Otherwise a second layout would leave two of each effect.
    FXHolder->DestroyChildren();
    for (const WorldFX& effect : _skin->FXs) {
        if (effect.FX) effect.FX->Clone(FXHolder)->SetLocalPosition(effect.PositionOnThisScreen());
    }
}

Routine WorldRenderer::ShowTargetCR() {
    co_await NextFrame();
    // Made clear before it is enabled, so it does not flash ahead of the half-second fade.
    TargetSprite->SetColor(Color::Clear);
    TargetSprite->SetEnabled(true);
    Tweens::Fade(TargetSprite, 1, 0.5f);
}

}  // namespace pelrook
