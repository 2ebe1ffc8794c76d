#include "characters/visual/CharacterSkin.h"

#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

// Where the bar lies and how far over the head the signs hang when the skin does not say. The bar lies across the
// feet, where on a crowded board the head of the neighbour in front already hides them: over the head it would lie on
// the face of the neighbour behind.
constexpr float StatusBarFeetY = 0.19f;
constexpr float TargetArrowGap = 0.12f;
constexpr float ExclamationGap = 0.2f;

Pose StandIn(Pose pose) {
    switch (pose) {
        case Pose::IdleApnea:
        case Pose::Downcast:
        case Pose::Static:
        case Pose::Casting1:
        case Pose::Casting2: return Pose::Idle;
        case Pose::Damage1Part2:
        case Pose::Stun: return Pose::Damage1;
        case Pose::Aim: return Pose::Attack1;
        case Pose::Shoot: return Pose::Attack2;
        default: return pose;
    }
}

}  // namespace

PELROOK_COMPONENT(CharacterSkin);

// A skin is a record and is never cloned, so its pictures need no copying.
void CharacterSkin::Describe(Fields& fields) {
    if (fields.IsReading()) {
        std::string folder;
        fields("Folder", folder);
        for (const Pose pose : EnumValues<Pose>()) {
            _sprites[static_cast<size_t>(pose)] = Resources::Load<Sprite>(folder + "/" + ToString(pose));
        }
        if (!Idle()) fields.Fail("The Folder \"" + folder + "\" has no Idle picture");

        StatusBarPosY = StatusBarFeetY;
        TargetArrowPosY = Height() + TargetArrowGap;
        ExclamationPosY = Height() + ExclamationGap;
    }
    fields("StatusBarPosY", StatusBarPosY);
    fields("TargetArrowPosY", TargetArrowPosY);
    fields("ExclamationPosY", ExclamationPosY);
}

float CharacterSkin::Width() const {
    return Idle()->Content.Width() / CanvasUnitsPerWorldUnit;
}

float CharacterSkin::Height() const {
    return Idle()->Content.Max.y / CanvasUnitsPerWorldUnit;
}

const Sprite* CharacterSkin::Resolve(Pose pose) const {
    const Sprite* own = GetSprite(pose);
    return own ? own : GetSprite(StandIn(pose));
}

}  // namespace pelrook
