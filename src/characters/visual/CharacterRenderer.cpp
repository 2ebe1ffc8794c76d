/*
 * Puts a skin's pictures on the pose renderers and tells which pose is on show. OnCreate fills
 * _poses in the order of _renderers, so an index means the same pose in both, and neither may be
 * reordered alone. Which renderer is enabled, not which picture it holds, decides what GetShown
 * reports and the flash copies.
 */
#include "characters/visual/CharacterRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

namespace pelrook {

PELROOK_COMPONENT(CharacterRenderer);

void CharacterRenderer::Describe(Fields& fields) {
    fields.Children(_renderers, "Poses");
    fields.Child(_flash, "Flash");
    if (!fields.IsReading()) return;
    for (const Ref<SpriteRenderer>& renderer : _renderers) {
        const std::string& name = renderer->GetNode().Name;
        // An unknown name has to fail here, because OnCreate dereferences the same lookup
        // unchecked.
        if (!EnumFromName<Pose>(name)) fields.Fail("There is no pose " + name);
    }
}

void CharacterRenderer::OnCreate() {
    for (const Ref<SpriteRenderer>& renderer : _renderers)
        _poses.push_back(*EnumFromName<Pose>(renderer->GetNode().Name));
}

void CharacterRenderer::ApplySkin(const CharacterSkin* skin, bool isUnderwater) {
    if (!skin) return Log::Info("Can't ApplySkin. Null value.");
    for (size_t i = 0; i < _poses.size(); ++i) {
        // Only the idle pose changes under water. Resolve falls back to the idle picture if the
        // skin has no IdleApnea.
        const bool holdsBreath = isUnderwater && _poses[i] == Pose::Idle;
        _renderers[i]->SetSprite(skin->Resolve(holdsBreath ? Pose::IdleApnea : _poses[i]));
    }
}

void CharacterRenderer::ReplaceSprite(const Sprite* from, const Sprite* to) {
    for (const Ref<SpriteRenderer>& renderer : _renderers) {
        if (renderer->GetSprite() == from) renderer->SetSprite(to);
    }
}

void CharacterRenderer::HideAll() {
    for (const Ref<SpriteRenderer>& renderer : _renderers) renderer->SetEnabled(false);
}

void CharacterRenderer::SetColor(Color color) {
    for (const Ref<SpriteRenderer>& renderer : _renderers) renderer->SetColor(color);
}

const Sprite* CharacterRenderer::GetIdleSprite() const {
    // Needs a child named Idle, as the position found is used as an index without a check.
    return _renderers[std::ranges::find(_poses, Pose::Idle) - _poses.begin()]->GetSprite();
}

CharacterRenderer::Shown CharacterRenderer::GetShown() const {
    for (size_t i = 0; i < _poses.size(); ++i) {
        if (_renderers[i]->IsEnabled()) return {_poses[i], _renderers[i]->GetSprite()};
    }
    return {};
}

void CharacterRenderer::OnLateUpdate() {
    _flash->SetSprite(_flash->Alpha() > 0 ? GetShown().Picture : nullptr);
}

}  // namespace pelrook
