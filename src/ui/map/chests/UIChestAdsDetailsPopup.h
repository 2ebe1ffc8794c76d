// What the video's chest can give, with the player's way toward the bonus chest, and the button that starts the video.
// It goes as soon as any video opens; the home screen credits the chest once the video has been watched.
#pragma once

#include "ui/framework/UIMenu.h"

namespace pelrook {

class ChestData;
class Image;
class Slider;
class Text;
class UIGameButton;

class UIChestAdsDetailsPopup : public UIMenuPopup {
public:
    static constexpr const char* Template3 = "UI/ChestAdsDetailsPopup3";
    static constexpr const char* Template4 = "UI/ChestAdsDetailsPopup4";

    // Not shown yet.
    static Ref<UIChestAdsDetailsPopup> Create3Rewards();
    static Ref<UIChestAdsDetailsPopup> Create4Rewards();

    UIChestAdsDetailsPopup& Init(ChestData& chest);
    void ApplyChest(ChestData& chest);

    void OnOpenButtonClicked();
    void ReactivateOpenButton();
    void OnVideoOpened(const std::string& placementId);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    Ref<UIGameButton> _buttonOpen;
    Ref<UIGameButton> _buttonClose;
    Ref<Image> _reward3Image;
    Ref<Text> _reward3Text;
    Ref<Text> _progressSliderText;
    Ref<Slider> _progressSlider;
    Ref<ChestData> _chestData;
};

}  // namespace pelrook
