// The look of one character: a picture for each pose, the height of its bar and those of the signs over its head.
#pragma once

#include <array>

#include "engine/core/Enum.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Component.h"

namespace pelrook {

// The names of the pictures in a character's folder.
PELROOK_ENUM(Pose, Idle, IdleApnea, Downcast, Run1, Run2, Jump, Attack1, Attack2, Aim, Shoot, Casting1, Casting2, Dodge,
             Static, Damage1, Damage1Part2, Damage2, Electrocuted, Stun, Petrified, PetrifiedCracked, Death0, Death1,
             Death2, Death3, Win, Suprised, WeaponFound, Opened, Sleep);

class CharacterSkin : public Component {
public:
    static constexpr size_t PoseCount = static_cast<size_t>(Pose::Sleep) + 1;

    // For a character whose skin is missing.
    static constexpr float DefaultStatusBarPosY = 0;

    // World units above its feet. A template that leaves them out has them measured from the idle picture.
    float StatusBarPosY = 0;
    float ExclamationPosY = 0;
    float TargetArrowPosY = 0;

    // Null for a pose that was not drawn.
    const Sprite* GetSprite(Pose pose) const { return _sprites[static_cast<size_t>(pose)]; }
    const Sprite* Idle() const { return GetSprite(Pose::Idle); }

    // Of the idle picture, in world units; the height from the feet.
    float Width() const;
    float Height() const;

    // The pose's picture or that of the pose that stands in for it; null when there is neither.
    const Sprite* Resolve(Pose pose) const;

protected:
    void Describe(Fields& fields) override;

private:
    std::array<const Sprite*, PoseCount> _sprites{};
};

}  // namespace pelrook
