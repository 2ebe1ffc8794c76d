// What a fight shows before and between turns: the level's intro, which brings the HUD in (after a boss banner on a
// boss level), and the tutorials: a one-page popup for four of the early stages, and the quests tutorial, a row of
// pages over a dimmed board. Every tutorial's button is named "TutorialNext".
#pragma once

#include <string>
#include <vector>

#include "battle/BattleScreens.h"
#include "engine/tween/Tween.h"
#include "player/profile/PlayerProfile.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class Animator;
class Image;
class Text;
class UIGameButton;
class UIGameHUD;

class UIGameIntroPanel : public Component, public IBattleIntroPanel {
public:
    static constexpr float BannerSeconds = 0.25f;
    static constexpr float BannerStaySeconds = 1.5f;

    void StartAnim(bool isBossFight) override;
    bool IsAnimOver() const override { return _isAnimOver; }
    void SetWaveCount(int count);
    void PrepareTransition() {}

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void StampBossLogo();
    void ShowHUD();

    Ref<Text> _topText;
    Ref<Text> _bottomText;
    Ref<Node> _waveCountBox;
    Ref<Image> _bossLogo;
    Ref<Node> _bossBattleBox;
    Ref<Text> _waveCountText;
    bool _isAnimOver = false;
    Sequence _introTween;
};

// Replaces the highlight marks <h> and </h> of a tutorial's text by a colour.
std::string FormatTutorialMessage(std::string_view text);

class UIMenuInGameTutorialIntroPopup : public UIMenuPopup {
public:
    static Ref<UIMenuInGameTutorialIntroPopup> Create(TutorialType type, Action onCompletion);

    void Init(TutorialType type, Action onCompletion);

    static std::string GetTitle(TutorialType type);
    static std::string GetMessage(TutorialType type);
    static const Sprite* GetIllustrationSprite(TutorialType type);
    void OnNextButtonClicked();

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _titleText;
    Ref<Text> _messageText;
    Ref<Image> _illustrationImage;
    Ref<Image> _illustrationCheckBadImage;
    Ref<Image> _illustrationCheckGoodImage;
    Ref<UIGameButton> _buttonNext;
    Action _onCompletion;
};

// One page of the quests tutorial, laid out with its words in the tutorial's template.
class UIMenuInGameTutorialQuestsContent : public Component {
public:
    std::string GetText() const;
    void SetText(std::string text);

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _messageLabel;
};

// Shows one page; the page becomes its own and goes with it.
class UIMenuInGameTutorialQuestsContentPopup : public UIMenuPopup {
public:
    static Ref<UIMenuInGameTutorialQuestsContentPopup> Create(Node& parent, Action onHide,
                                                              UIMenuInGameTutorialQuestsContent& content,
                                                              const std::string& messageText,
                                                              const std::string& buttonText, bool pushAnim,
                                                              bool popAnim);
    void Init(Action onHide, UIMenuInGameTutorialQuestsContent& content, const std::string& messageText,
              const std::string& buttonText, bool pushAnim, bool popAnim);
    void OnNextButtonClicked();

protected:
    void Describe(Fields& fields) override;
    Routine PushAnimationCR(bool skipAnim) override;
    Routine PopAnimationCR() override;

private:
    Ref<UIGameButton> _buttonNext;
    Ref<Text> _buttonNextLabel;
    Ref<Node> _contentParent;
    Action _onHide;
    bool _pushAnim = true;
    bool _popAnim = true;
};

// The pages in turn, NEXT ... OK, over a background that fades in first and out last. Only the first page plays the
// popup's arrival and only the last its leaving.
class UIMenuInGameTutorialQuests : public Component {
public:
    static constexpr float MaskAlpha = 0.85f;
    static constexpr float MaskSeconds = 0.15f;
    static constexpr float DestroyDelay = 0.5f;

    static Ref<UIMenuInGameTutorialQuests> Create(Node& parent, Action onCompletion);

    void Init(Action onCompletion);
    void ShowNext(int popupIndex, Action onHide, bool pushAnim, bool popAnim);
    void MaybeShowNext(int popupIndex);
    void Hide();

    int PopupCount() const { return static_cast<int>(_contentPopups.size()); }

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Image> Mask() const;

    std::vector<Ref<UIMenuInGameTutorialQuestsContent>> _contentPopups;
    Ref<Node> _contentParent;
    Action _onCompletion;
};

// Plays its clip from the start; for the decorations of the quests tutorial.
class UIMenuInGameTutorialQuestsAnimation : public Component {
protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<Animator> _animator;
    std::string _anim;
};

}  // namespace pelrook
