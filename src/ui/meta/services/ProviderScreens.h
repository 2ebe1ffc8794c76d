// What the local providers show in place of a platform's own screens. They are drawn over everything of the game's.
#pragma once

#include "services/ServiceScreens.h"
#include "ui/framework/Popups.h"

namespace pelrook {

class Slider;

// A short film of the game's cast, with a countdown. The film is its template's animation.
class UIVideoCard : public UIMenuPopup, public IVideoScreen {
public:
    static constexpr float Duration = 5;

    void Play(Callback<bool> onEnded) override;

protected:
    void Describe(Fields& fields) override;
    void OnDestroy() override { _onEnded(_isFinished); }

private:
    struct SoundCue {
        float At = 0;
        const AudioClip* Sound = nullptr;

        void Describe(Fields& fields);
    };

    Routine PlayCR();
    void Close();

    std::vector<SoundCue> _cues;
    Ref<UIGameButton> _closeButton;
    Ref<Text> _countdownText;
    Ref<Slider> _progressBar;
    Callback<bool> _onEnded;
    bool _isFinished = false;
};

class UIPurchaseSheet : public UIClosablePopup, public IPurchaseSheet {
public:
    void Open(const ShopProductConfig& product, const std::string& priceText, Callback<bool> onAnswer) override;

protected:
    void Describe(Fields& fields) override;
    void OnDestroy() override { _onAnswer(false); }

private:
    void OnBuyClicked();

    Ref<Image> _picture;
    Ref<Text> _nameText;
    Ref<Text> _contentsText;
    Ref<Text> _priceText;
    Ref<UIGameButton> _buyButton;
    Ref<UIGameButton> _cancelButton;
    Callback<bool> _onAnswer;
};

// The player's achievements, with a mark on those that the games service has on record.
class UIAchievementsView : public UIClosablePopup, public IAchievementsView {
public:
    void Open(const std::vector<std::string>& unlockedIds) override;

protected:
    void Describe(Fields& fields) override;

private:
    Ref<Text> _summaryText;
    Ref<Node> _rows;
};

}  // namespace pelrook
