/*
 * Plays the banner before a battle and shows the tutorial popups. The intro panel starts hidden,
 * and both its paths, with a boss or without, end in ShowHUD, which sets _isAnimOver. The single
 * popup fills itself from a table of words by tutorial type. The quests tutorial is a chain: it
 * opens one popup for each page, and the action a popup runs on leaving opens the next page or
 * ends the tutorial. Texts carry <h> marks until they are formatted for display.
 */
#include "ui/battle/UIBattleTutorials.h"

#include "app/App.h"
#include "common/events/MenuEvents.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/StringUtils.h"
#include "effects/AutoDestruct.h"
#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/battle/UIGameHUD.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

constexpr float StampDelay = 0.1f;
constexpr float StampScale = 4;
constexpr float StampSeconds = 0.15f;
constexpr float ShakeSeconds = 0.25f;
constexpr float ShakeDegrees = 30;
constexpr int ShakeVibrato = 30;
constexpr float ShakeRandomness = 50;

// One row for each tutorial type that has words. The marks in Message are not for the label as
// they stand; they go through FormatTutorialMessage first.
struct TutorialWords {
    TutorialType Type;
    const char* Title;
    const char* Message;
};

// clang-format off
constexpr TutorialWords Words[] = {
    {TutorialType::InGameTrap, "TRAP WEAPONS",
     "<h>Trap Weapons</h> are very useful against <h>Charged Attacks</h>."},
    {TutorialType::InGameStun, "STUN ENEMIES",
     "Uses a weapon that <h>pushes aside</h> to <h>stun</h> and <h>deflect</h> a <h>ranged attack</h>."},
    {TutorialType::InGameBoss, "BOSS PROTECTION",
     "<h>Bosses</h> and some monsters <h>block attacks</h> if you don't do <h>hits</h> big enough."},
    {TutorialType::InGameDoubleWeapon, "DOUBLE WEAPONS",
     "<h>Double Weapons</h> are very useful against <h>Teleporting</h> monsters."},
};
// clang-format on

const TutorialWords* FindWords(TutorialType type) {
    for (const TutorialWords& words : Words) {
        if (words.Type == type) return &words;
    }
    // A type without a row is allowed: GetTitle and GetMessage turn the null into an empty text.
    return nullptr;
}

MenuEvents& Cues() {
    return App::Instance().GetMenuEvents();
}

}  // namespace

PELROOK_COMPONENT(UIGameIntroPanel);
PELROOK_COMPONENT(UIMenuInGameTutorialIntroPopup);
PELROOK_COMPONENT(UIMenuInGameTutorialQuestsContent);
PELROOK_COMPONENT(UIMenuInGameTutorialQuestsContentPopup);
PELROOK_COMPONENT(UIMenuInGameTutorialQuests);
PELROOK_COMPONENT(UIMenuInGameTutorialQuestsAnimation);

// Swaps the marks for colour tags, so "<h>Bosses</h>" becomes "<color=#ec5c34>Bosses</color>". The
// two marks are replaced independently, so each opening one in a text needs its closing one.
std::string FormatTutorialMessage(std::string_view text) {
    return ReplaceAll(ReplaceAll(std::string(text), "<h>", "<color=#ec5c34>"), "</h>", "</color>");
}

void UIGameIntroPanel::Describe(Fields& fields) {
    fields.Child(_topText, "TopText");
    fields.Child(_bottomText, "BottomText");
    fields.Child(_waveCountBox, "WaveCountBox");
    fields.Child(_bossLogo, "BossLogo");
    fields.Child(_bossBattleBox, "BossBattleBox");
    fields.Child(_waveCountText, "WaveCountBox/WaveCount");
}

// The texts and the logo are disabled as components, while the two boxes are switched off as whole
// nodes, the wave count's label along with its box.
void UIGameIntroPanel::OnCreate() {
    _topText->SetEnabled(false);
    _bottomText->SetEnabled(false);
    _waveCountBox->SetActive(false);
    _bossBattleBox->SetActive(false);
    _bossLogo->SetEnabled(false);
}

void UIGameIntroPanel::StartAnim(bool isBossFight) {
    // Without a boss there is no banner, and the HUD is asked for at once.
    if (!isBossFight) return ShowHUD();
    Node& box = *_bossBattleBox;
    box.SetActive(true);
    // The resting place must be read before the box is moved aside, since it is where the first
    // tween ends. With a width of 600 and a resting x of 0, the banner starts at 1200, slides in
    // to 0 and later leaves to -1200.
    const float x0 = box.AnchoredPosition().x;
    const float width = box.Size().x;
    box.SetAnchoredPosition({2 * width, box.AnchoredPosition().y});
    // The stamp starts when the banner arrives and runs beside this sequence, not as a part of it.
    // It takes 0.1 s of delay, 0.15 s of scaling and 0.25 s of shaking, so BannerStaySeconds must
    // be at least 0.5 for the shudder to end before the banner leaves.
    _introTween = Sequence(this)
                      .Append(Tweens::AnchoredMoveX(_bossBattleBox, x0, BannerSeconds)
                                  .Eased(Ease::OutBack)
                                  .OnStart(this, [] { Cues().BossBannerMovedEvent.Raise(); })
                                  .OnComplete(this, &UIGameIntroPanel::StampBossLogo))
                      .Append(Tweens::AnchoredMoveX(_bossBattleBox, -2 * width, BannerSeconds)
                                  .Delayed(BannerStaySeconds)
                                  .Eased(Ease::InBack)
                                  .OnStart(this, [] { Cues().BossBannerMovedEvent.Raise(); })
                                  .OnComplete(this, &UIGameIntroPanel::ShowHUD));
}

// The logo slams down onto the banner, which shudders.
void UIGameIntroPanel::StampBossLogo() {
    const Ref<Image> logo = _bossLogo;
    RoutineExtensions::Execute(StampDelay, {this, [this, logo] {
                                                // Enlarged before it is enabled, so the logo is not
                                                // seen at its final size first. The tween then
                                                // brings it from 4 down to 1.
                                                logo->GetNode().SetLocalScale(StampScale);
                                                logo->SetEnabled(true);
                                                Cues().BossBannerStampStartedEvent.Raise(logo->GetNode());
                                                Tweens::Scale(logo, 1, StampSeconds).OnComplete(this, [this, logo] {
                                                    Tweens::ShakeRotation(_bossBattleBox, ShakeSeconds, ShakeDegrees,
                                                                          ShakeVibrato, ShakeRandomness);
                                                    Cues().BossBannerStampEndedEvent.Raise(logo->GetNode());
                                                });
                                            }});
}

void UIGameIntroPanel::ShowHUD() {
    const Ref<UIGameHUD> hud = GetNode().GetInParents<UIGameHUD>();
    // A panel that sits under no HUD has nothing to wait for. Without this branch _isAnimOver
    // would stay false.
    if (!hud) {
        _isAnimOver = true;
        return;
    }
    hud->ShowHUD({this, [this] { _isAnimOver = true; }});
}

void UIGameIntroPanel::SetWaveCount(int count) {
    _waveCountText->SetText(std::to_string(count) + " WAVES");
}

Ref<UIMenuInGameTutorialIntroPopup> UIMenuInGameTutorialIntroPopup::Create(TutorialType type, Action onCompletion) {
    Ref<UIMenuInGameTutorialIntroPopup> popup =
        CreateFrom<UIMenuInGameTutorialIntroPopup>("UI/UIMenuInGameTutorialIntroPopup");
    popup->Init(type, std::move(onCompletion));
    return popup;
}

void UIMenuInGameTutorialIntroPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_titleText, "Ribbon/Title");
    fields.Child(_messageText, "Message");
    fields.Child(_illustrationImage, "Illustration");
    fields.Child(_illustrationCheckBadImage, "Illustration/Bad");
    fields.Child(_illustrationCheckGoodImage, "Illustration/Good");
    fields.Child(_buttonNext, "TutorialNext");
}

void UIMenuInGameTutorialIntroPopup::Init(TutorialType type, Action onCompletion) {
    _onCompletion = std::move(onCompletion);
    _buttonNext->OnClick(this, &UIMenuInGameTutorialIntroPopup::OnNextButtonClicked);
    _buttonNext->ActivateOnBackKey();
    // The bad mark appears for the boss tutorial alone, the good one for all types.
    _illustrationCheckBadImage->SetEnabled(type == TutorialType::InGameBoss);
    _illustrationCheckGoodImage->SetEnabled(true);
    _titleText->SetText(GetTitle(type));
    _messageText->SetText(FormatTutorialMessage(GetMessage(type)));
    _illustrationImage->SetSprite(GetIllustrationSprite(type));
}

std::string UIMenuInGameTutorialIntroPopup::GetTitle(TutorialType type) {
    const TutorialWords* words = FindWords(type);
    return words ? words->Title : "";
}

std::string UIMenuInGameTutorialIntroPopup::GetMessage(TutorialType type) {
    const TutorialWords* words = FindWords(type);
    return words ? words->Message : "";
}

const Sprite* UIMenuInGameTutorialIntroPopup::GetIllustrationSprite(TutorialType type) {
    // The sprite's path is built from the type's own name, so a new type needs an illustration
    // under the matching name besides its row in the table.
    return Resources::Load<Sprite>("UI/illus" + ToString(type));
}

// A popup that is already leaving no longer answers.
void UIMenuInGameTutorialIntroPopup::OnNextButtonClicked() {
    if (!HasFocus()) return;
    // The completion runs while the popup is still up, before it begins to hide. The quests pages
    // do it the other way round.
    if (_onCompletion) _onCompletion();
    HideAndDestroy();
}

std::string UIMenuInGameTutorialQuestsContent::GetText() const {
    return _messageLabel->GetText();
}

void UIMenuInGameTutorialQuestsContent::SetText(std::string text) {
    _messageLabel->SetText(std::move(text));
}

void UIMenuInGameTutorialQuestsContent::Describe(Fields& fields) {
    fields.Child(_messageLabel, "Message");
}

Ref<UIMenuInGameTutorialQuestsContentPopup> UIMenuInGameTutorialQuestsContentPopup::Create(
    Node& parent, Action onHide, UIMenuInGameTutorialQuestsContent& content, const std::string& messageText,
    const std::string& buttonText, bool pushAnim, bool popAnim) {
    auto popup =
        Instantiate<UIMenuInGameTutorialQuestsContentPopup>("UI/UIMenuInGameTutorialQuestsContentPopup", parent);
    popup->Init(std::move(onHide), content, messageText, buttonText, pushAnim, popAnim);
    return popup;
}

void UIMenuInGameTutorialQuestsContentPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonNext, "TutorialNext");
    fields.Child(_buttonNextLabel, "TutorialNext/Label");
    fields.Child(_contentParent, "ContentParent");
}

void UIMenuInGameTutorialQuestsContentPopup::Init(Action onHide, UIMenuInGameTutorialQuestsContent& content,
                                                  const std::string& messageText, const std::string& buttonText,
                                                  bool pushAnim, bool popAnim) {
    _pushAnim = pushAnim;
    _onHide = std::move(onHide);
    _popAnim = popAnim;
    _buttonNext->OnClick(this, &UIMenuInGameTutorialQuestsContentPopup::OnNextButtonClicked);
    _buttonNext->ActivateOnBackKey();
    _buttonNextLabel->SetText(buttonText);
    Node& page = content.GetNode();
    // The page itself is moved into this popup, not copied, so it no longer hangs under the
    // tutorial's own list of pages. Its text is read as written, with marks, and is put back
    // formatted.
    page.SetParent(_contentParent);
    page.SetActive(true);
    content.SetText(FormatTutorialMessage(messageText));
}

// Without the animation the routine still waits a frame, and skipAnim then has no effect.
// PopAnimationCR follows the same pattern with its own flag.
Routine UIMenuInGameTutorialQuestsContentPopup::PushAnimationCR(bool skipAnim) {
    if (_pushAnim) {
        co_await UIMenuPopup::PushAnimationCR(skipAnim);
    } else {
        co_await NextFrame();
    }
}

Routine UIMenuInGameTutorialQuestsContentPopup::PopAnimationCR() {
    if (_popAnim) {
        co_await UIMenuPopup::PopAnimationCR();
    } else {
        co_await NextFrame();
    }
}

// Only the page on top turns, so a second press while it leaves does nothing.
void UIMenuInGameTutorialQuestsContentPopup::OnNextButtonClicked() {
    if (!HasFocus()) return;
    // Copied before the popup is told to go, so the call below does not read a member of an object
    // that is being destroyed. The old page is already leaving when the next one is created.
    Action onHide = _onHide;
    HideAndDestroy();
    if (onHide) onHide();
}

Ref<UIMenuInGameTutorialQuests> UIMenuInGameTutorialQuests::Create(Node& parent, Action onCompletion) {
    auto tutorial = Instantiate<UIMenuInGameTutorialQuests>("UI/UIMenuInGameTutorialQuests", parent);
    tutorial->Init(std::move(onCompletion));
    return tutorial;
}

void UIMenuInGameTutorialQuests::Describe(Fields& fields) {
    fields.Children(_contentPopups, "Pages");
    fields.Child(_contentParent, "ContentParent");
}

// Looked up by name on each call and null when the tutorial has no such child or the child has no
// image, so callers must check.
Ref<Image> UIMenuInGameTutorialQuests::Mask() const {
    const Ref<Node> mask = GetNode().FindChild("BGMask");
    return mask ? mask->Get<Image>() : nullptr;
}

void UIMenuInGameTutorialQuests::Init(Action onCompletion) {
    _onCompletion = std::move(onCompletion);
    if (const Ref<Image> mask = Mask()) {
        mask->SetAlpha(0);
        Tweens::Fade(mask, MaskAlpha, MaskSeconds);
    }
    // The first page comes in with its animation but leaves without one, the last does the
    // reverse, and those between have neither. The pages so appear to turn inside one window.
    ShowNext(0, {this, [this] { MaybeShowNext(0); }}, true, false);
}

void UIMenuInGameTutorialQuests::ShowNext(int popupIndex, Action onHide, bool pushAnim, bool popAnim) {
    // The index is kept within the list, which must hold at least one page, since an empty one
    // would put the upper bound at -1.
    const int index = std::clamp(popupIndex, 0, PopupCount() - 1);
    UIMenuInGameTutorialQuestsContent& page = *_contentPopups[index];
    // Of three pages, those at 0 and 1 say NEXT and the one at 2 says OK.
    const std::string buttonText = index + 1 == PopupCount() ? "OK" : "NEXT";
    UIMenuInGameTutorialQuestsContentPopup::Create(*_contentParent, std::move(onHide), page, page.GetText(), buttonText,
                                                   pushAnim, popAnim)
        ->Show();
}

// Called with the index of the page that has just been left. With three pages, 0 opens page 1, 1
// opens page 2 with its leaving animation on because 2 + 1 is 3, and 2 finds no page at 3, so the
// tutorial completes and hides.
void UIMenuInGameTutorialQuests::MaybeShowNext(int popupIndex) {
    const int next = popupIndex + 1;
    if (next >= PopupCount()) {
        // The completion does not wait for the fade: it runs first, while the tutorial's node
        // still exists.
        if (_onCompletion) _onCompletion();
        return Hide();
    }
    ShowNext(next, {this, [this, next] { MaybeShowNext(next); }}, false, next + 1 == PopupCount());
}

// Without its background the tutorial would have nothing to fade, and stays.
void UIMenuInGameTutorialQuests::Hide() {
    const Ref<Image> mask = Mask();
    if (!mask) return;
    // The node outlives the completion by the fade and then DestroyDelay. Both waits belong to
    // this tutorial, so destroying it earlier needs no extra step here.
    Tweens::Fade(mask, 0, MaskSeconds).OnComplete(this, [this] {
        ExecuteAfter(GetNode(), DestroyDelay, {this, [this] { GetNode().Destroy(); }});
    });
}

void UIMenuInGameTutorialQuestsAnimation::Describe(Fields& fields) {
    fields.Sibling(_animator);
    fields("Anim", _anim);
}

// The clip's name comes from the field "Anim", and the animator must sit on the same node.
void UIMenuInGameTutorialQuestsAnimation::OnCreate() {
    _animator->Play(_anim);
}

}  // namespace pelrook
