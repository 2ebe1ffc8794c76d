// A character's body: one child renderer for each pose, named after it, of which the animations show one at a time.
#pragma once

#include <vector>

#include "characters/visual/CharacterSkin.h"
#include "engine/render/SpriteRenderer.h"

namespace pelrook {

class CharacterRenderer : public Component {
public:
    struct Shown {
        Pose Name = Pose::Idle;

        // Null when the skin lacks the pose, or none is shown.
        const Sprite* Picture = nullptr;
    };

    void ApplySkin(const CharacterSkin* skin, bool isUnderwater);

    // Shows `to` wherever it would show `from`.
    void ReplaceSprite(const Sprite* from, const Sprite* to);

    void HideAll();
    void SetColor(Color color);
    Color GetColor() const { return _renderers.front()->GetColor(); }
    const Sprite* GetIdleSprite() const;
    Shown GetShown() const;

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    std::vector<Ref<SpriteRenderer>> _renderers;
    std::vector<Pose> _poses;

    // A glowing copy of the shown pose, which clips fade in. They cannot tint the poses, whose colour is the game's.
    Ref<SpriteRenderer> _flash;
};

}  // namespace pelrook
