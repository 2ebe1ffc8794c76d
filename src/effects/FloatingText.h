// A short-lived text in the world: a damage or heal number that rises and fades, or a banner that grows in place.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace pelrook {

class Text;

enum class FloatingTextFadeOutType { WhileMoving, AfterMoving };

class FloatingText : public Component {
public:
    // Any duration below 0 stands for the usual one.
    static constexpr float DefaultDuration = -1;

    // Drawn over the menus too. The scale bonus multiplies the font size.
    static Ref<FloatingText> Create(std::string text, std::string_view resourceName, Vec3 startPosition,
                                    Vec3 endPosition, float scaleBonus, FloatingTextFadeOutType fadeOut);

    // The amount and a heart, rising a little.
    static Ref<FloatingText> CreateHeal(int amount, Vec3 startPosition);

    static Ref<FloatingText> CreateGoingUp(std::string text, Vec3 startPosition, Color color);
    static Ref<FloatingText> CreateGoingUp(std::string text, Vec3 startPosition, Vec3 endPosition, Color color,
                                           float scaleBonus, float duration);

    // Lasts 1.5 seconds and the static duration.
    static Ref<FloatingText> CreateScaleUp(std::string text, Vec3 startPosition, Color startColor, float scaleFactor,
                                           float staticDuration);

    Ref<FloatingText> Init(std::string text, Vec3 startPosition, Color startColor);

    // Has the letters of a fight's numbers, banners and words made before they first rise, at every size that their
    // animations take them through.
    static void PreloadLetters();

protected:
    void Describe(Fields& fields) override;

private:
    Routine FloatingUpCR(Vec3 endPosition, float duration, float scaleBonus, FloatingTextFadeOutType fadeOut);
    Routine FloatingScaleUpCR(float scaleFactor, float staticDuration);

    Ref<Text> _label;
};

}  // namespace pelrook
