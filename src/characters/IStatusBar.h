// What a character needs of the bar over its head. The bar's node also has the CanvasGroup by which it is faded.
#pragma once

#include "engine/scene/Component.h"

namespace pelrook {

class Character;
struct CharacterEvents;
struct MonsterConfig;

class IStatusBar : public Component {
public:
    static constexpr const char* TemplatePath = "UIStatusBarCharacter";

    virtual void Init(Character& character, CharacterEvents& events, bool showMaxHP) = 0;

    // A count of 0 or less hides the label.
    virtual void SetRemainingTurnText(int turnCount) = 0;
};

// The shield that the bar of a protected monster has as well.
class IStatusBarCombos : public Component {
public:
    static constexpr const char* TemplatePath = "UIStatusBarCharacterCombos";

    virtual void Init(Character& character, CharacterEvents& events, const MonsterConfig& config) = 0;
};

}  // namespace pelrook
