#include "characters/visual/CharacterSkin.h"

#include "engine/scene/Fields.h"

namespace pelrook {
namespace {

// How far over the head they hang when the skin does not say.
constexpr float StatusBarGap = 0.16f;
constexpr float TargetArrowGap = 0.48f;
constexpr float ExclamationGap = 0.6f;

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

        const float height = Idle()->Content.Max.y / CanvasUnitsPerWorldUnit;
        StatusBarPosY = height + StatusBarGap;
        TargetArrowPosY = height + TargetArrowGap;
        ExclamationPosY = height + ExclamationGap;
    }
    fields("StatusBarPosY", StatusBarPosY);
    fields("TargetArrowPosY", TargetArrowPosY);
    fields("ExclamationPosY", ExclamationPosY);
}

float CharacterSkin::Width() const {
    return Idle()->Content.Width() / CanvasUnitsPerWorldUnit;
}

const Sprite* CharacterSkin::Resolve(Pose pose) const {
    const Sprite* own = GetSprite(pose);
    return own ? own : GetSprite(StandIn(pose));
}

}  // namespace pelrook
