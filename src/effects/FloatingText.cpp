/*
 * Instantiates a text template, fills it through Init and starts one of two routines that animate
 * it and destroy its node at the end. Callers therefore need not clean up, and the reference they
 * get does not stay useful beyond the animation. PreloadLetters works on the same templates
 * without making any instance, and its table has to keep step with the scales that the animations
 * reach.
 */
#include "effects/FloatingText.h"

#include "common/utils/InlineSprites.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"

namespace pelrook {
namespace {

constexpr std::string_view GeneralTemplate = "FloatingText";
// Set by Create alone; the other texts keep the order of their template.
constexpr int OrderOverMenus = 200;
constexpr float UsualDuration = 0.8f;

// The scales that each template's label passes through: its pop from the smallest and beyond its size, with the
// largest scale bonus of a combo, or a banner's growth, and the overshoot of an OutBack ease. The status words are
// capitals of this style too, and smaller than the banners.
struct Lettering {
    std::string_view Template;
    std::string_view Characters;
    float SmallestScale;
    float LargestScale;
};
constexpr float OutBackOvershoot = 1.1f;
// The largest damage scale comes to 1.45 * 1.5 = 2.175 and that of the general template to 1.5 *
// 1.1 = 1.65. A text with other characters or a larger scale is not covered by the preloading.
constexpr Lettering FloatingLetters[] = {
    {"FloatingTextDamage", "0123456789", 0.7f, 1.45f * 1.5f},
    {"FloatingTextHeal", "+0123456789", 0.3f, OutBackOvershoot},
    {GeneralTemplate, "ABCDEFGHIJKLMNOPQRSTUVWXYZ!", 0.1f, 1.5f * OutBackOvershoot},
};

}  // namespace

PELROOK_COMPONENT(FloatingText);

// The template has to exist and carry a FloatingText, since the result is used unchecked.
Ref<FloatingText> FloatingText::Create(std::string text, std::string_view resourceName, Vec3 startPosition,
                                       Vec3 endPosition, float scaleBonus, FloatingTextFadeOutType fadeOut) {
    auto made = Instantiate<FloatingText>(resourceName)->Init(std::move(text), startPosition, Color::White);
    made->_label->SortingOrder = OrderOverMenus;
    made->StartRoutine(made->FloatingUpCR(endPosition, DefaultDuration, scaleBonus, fadeOut));
    return made;
}

// An amount of 12 reads "+12" followed by the heart. The sign is put there as text, so the amount
// is expected to be positive.
Ref<FloatingText> FloatingText::CreateHeal(int amount, Vec3 startPosition) {
    return Create("+" + std::to_string(amount) + InlineSprites::GetInlineSprite(InlineSprites::HeartInGame),
                  "FloatingTextHeal", startPosition, startPosition + Vec3(0, 0.3f, 0), 1,
                  FloatingTextFadeOutType::WhileMoving);
}

Ref<FloatingText> FloatingText::CreateGoingUp(std::string text, Vec3 startPosition, Color color) {
    return CreateGoingUp(std::move(text), startPosition, startPosition + Vec3(0, 0.6f, 0), color, 1, DefaultDuration);
}

Ref<FloatingText> FloatingText::CreateGoingUp(std::string text, Vec3 startPosition, Vec3 endPosition, Color color,
                                              float scaleBonus, float duration) {
    auto made = Instantiate<FloatingText>(GeneralTemplate)->Init(std::move(text), startPosition, color);
    made->StartRoutine(made->FloatingUpCR(endPosition, duration, scaleBonus, FloatingTextFadeOutType::WhileMoving));
    return made;
}

Ref<FloatingText> FloatingText::CreateScaleUp(std::string text, Vec3 startPosition, Color startColor, float scaleFactor,
                                              float staticDuration) {
    auto made = Instantiate<FloatingText>(GeneralTemplate)->Init(std::move(text), startPosition, startColor);
    made->StartRoutine(made->FloatingScaleUpCR(scaleFactor, staticDuration));
    return made;
}

void FloatingText::PreloadLetters() {
    for (const auto& [name, characters, smallest, largest] : FloatingLetters) {
        const Node* floating = Resources::Load<Node>(name);
        const Ref<Text> label = floating ? floating->GetInChildren<Text>() : Ref<Text>();
        // A template that is missing or has no Text is passed over, and the others are still
        // prepared.
        if (label) Renderer::PreloadLetters(label->Style(), characters, smallest, largest);
    }
}

// Returns itself so that the factories can chain it to Instantiate. The label is the child that
// Describe binds, and the position is in the world.
Ref<FloatingText> FloatingText::Init(std::string text, Vec3 startPosition, Color startColor) {
    _label->SetText(std::move(text));
    _label->SetColor(startColor);
    GetNode().SetPosition(startPosition);
    return this;
}

void FloatingText::Describe(Fields& fields) {
    fields.Child(_label, "Label");
}

Routine FloatingText::FloatingUpCR(Vec3 endPosition, float duration, float scaleBonus,
                                   FloatingTextFadeOutType fadeOut) {
    if (duration < 0) duration = UsualDuration;
    const bool fadesWhileMoving = fadeOut == FloatingTextFadeOutType::WhileMoving;
    Tweens::Move(this, endPosition, 0.9f * duration);
    // Multiplies the template's own size, so a bonus of 1 changes nothing. The node's scale is
    // left untouched.
    _label->SetFontSize(_label->FontSize() * scaleBonus);

    // With the usual 0.8 seconds the move takes 0.72. Fading while moving waits 0.16 and fades for
    // 0.64, ending at 0.8 in all; fading afterwards waits the full 0.8 and adds 0.3, ending at
    // 1.1.
    co_await Seconds(fadesWhileMoving ? 0.2f * duration : duration);
    co_await Tweens::Fade(_label, 0, fadesWhileMoving ? 0.8f * duration : 0.3f).Eased(Ease::Linear);
    GetNode().Destroy();
}

// A banner only dims a little at its end, and then vanishes.
Routine FloatingText::FloatingScaleUpCR(float scaleFactor, float staticDuration) {
    // Runs unscaled, so a changed time scale does not slow the growth.
    const Tween growth = Tweens::Scale(this, scaleFactor, 1.05f).Unscaled();
    // Outlasts the 1.05 seconds of growth, and with the 0.15 of dimming makes up the fixed 1.5
    // seconds.
    co_await Seconds(1.35f);
    co_await Tweens::Fade(_label, 0.9f * _label->Alpha(), 0.15f).Eased(Ease::Linear);
    // Stops the growth if it is still running, so that the banner holds its size through the
    // static duration and no tween is left on a destroyed node.
    growth.Kill();
    if (staticDuration > 0) co_await Seconds(staticDuration);
    GetNode().Destroy();
}

}  // namespace pelrook
