/*
 * Shows the details of the video's chest and starts its video. A caller creates the popup from one
 * of two templates, calls Init with the chest and then shows it. The open button asks the ads
 * controller for the chest's placement, and the controller's opened event removes the popup, so
 * nothing here pays a reward.
 */
#include "ui/map/chests/UIChestAdsDetailsPopup.h"

#include <algorithm>

#include "app/App.h"
#include "common/utils/RoutineExtensions.h"
#include "data/GameConstant.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "player/timed/PlayerChestManager.h"
#include "services/ads/GameAdsController.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

constexpr float VideoRepeatDelay = 0.1f;

}  // namespace

PELROOK_COMPONENT(UIChestAdsDetailsPopup);

Ref<UIChestAdsDetailsPopup> UIChestAdsDetailsPopup::Create3Rewards() {
    return CreateFrom<UIChestAdsDetailsPopup>(Template3);
}

Ref<UIChestAdsDetailsPopup> UIChestAdsDetailsPopup::Create4Rewards() {
    return CreateFrom<UIChestAdsDetailsPopup>(Template4);
}

void UIChestAdsDetailsPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonOpen, "Open");
    fields.Child(_buttonClose, "Close");
    fields.Child(_reward3Image, "Rewards/Reward3/Icon");
    fields.Child(_reward3Text, "Rewards/Reward3/Amount");
    fields.Child(_progressSliderText, "Progress/Count");
    fields.Child(_progressSlider, "Progress/Bar");
}

void UIChestAdsDetailsPopup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonOpen->OnClick(this, &UIChestAdsDetailsPopup::OnOpenButtonClicked);
    _buttonClose->OnClick(this, &UIMenu::HideAndDestroy);
    _buttonClose->ActivateOnBackKey();
}

UIChestAdsDetailsPopup& UIChestAdsDetailsPopup::Init(ChestData& chest) {
    ApplyChest(chest);
    const int viewed = App::Instance().GetPlayer().ChestAdsViewedCount();
    const int needed = GameConstant::ChestAdsFreeChestViewCountNeeded;
    // The casts avoid an integer division, which would give 0 until the goal is met. The clamp
    // limits only the bar: with 12 viewed of 10 needed it is full, while the text reads 12/10.
    _progressSlider->SetValue(std::clamp(static_cast<float>(viewed) / static_cast<float>(needed), 0.f, 1.f));
    _progressSliderText->SetText(fmt::format("{}/{}", viewed, needed));
    return *this;
}

void UIChestAdsDetailsPopup::ApplyChest(ChestData& chest) {
    _chestData = chest;
    _reward3Image->SetMaterial(nullptr);
    _reward3Text->SetText("10-50");
    _reward3Text->SetColor(GameConstant::ColorTextLootKT);
}

void UIChestAdsDetailsPopup::OnOpenButtonClicked() {
    if (!_chestData || !_chestData->IsAdChestReady()) return;
    // Blocks a second tap while the video is being requested. If no video opens, the popup stays,
    // and the delayed call makes the button usable again; it is scheduled before the request so
    // that it is in place whatever the request does.
    _buttonOpen->SetInteractable(false);
    RoutineExtensions::Execute(Ref<Component>(*this), VideoRepeatDelay, [this] { ReactivateOpenButton(); });
    GameAdsController::Instance().PlayRewardedVideo(_chestData->Config.PlacementId);
}

void UIChestAdsDetailsPopup::ReactivateOpenButton() {
    if (_buttonOpen) _buttonOpen->SetInteractable(true);
}

// Whatever screen asked for it, the video covers this popup, and the chest it pays is shown by the home screen.
void UIChestAdsDetailsPopup::OnVideoOpened(const std::string&) {
    InstantHideAndDestroy();
}

void UIChestAdsDetailsPopup::OnEnable() {
    UIMenuPopup::OnEnable();
    // Tied to the enabled time, so a disabled popup no longer reacts to videos.
    GameAdsController::Instance().Events.VideoOpenedEvent.Subscribe(WhileEnabled(), this,
                                                                    &UIChestAdsDetailsPopup::OnVideoOpened);
}

}  // namespace pelrook
