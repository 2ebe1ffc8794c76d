// The weapon that a character carries. It follows the "hand" and "offhand" marks of the pose that is shown, and is put
// away in a pose that has none.
#pragma once

#include <string>

#include "characters/visual/CharacterRenderer.h"

namespace pelrook {

class WeaponTemplate;

class HeldWeapon : public Component {
public:
    // Without a template the hands are empty.
    void SetWeapon(const std::string& weaponName, const WeaponTemplate* weapon);

    // The picture of the fingers that close over the grip; may be null.
    void SetFist(const Sprite* fist) { _fistPicture = fist; }

    // The fist is part of the body and may be tinted with it alone.
    void SetColor(Color color, bool fistOnly);
    Color GetColor() const { return _weaponSprite->GetColor(); }

protected:
    void Describe(Fields& fields) override;
    void OnLateUpdate() override;

private:
    Ref<CharacterRenderer> _body;
    Ref<SpriteRenderer> _weaponSprite;
    Ref<SpriteRenderer> _weaponSpriteExtra;
    Ref<SpriteRenderer> _weaponSpriteExtraAnimation;
    Ref<SpriteRenderer> _fist;

    const WeaponTemplate* _weapon = nullptr;
    const Sprite* _drawnPicture = nullptr;
    const Sprite* _fistPicture = nullptr;
    bool _coversTheFist = false;
};

}  // namespace pelrook
