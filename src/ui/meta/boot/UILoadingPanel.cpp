/*
 * Covers one scene change, from Create until the panel destroys its own node. OnCreate sets up the
 * looping animation and the tip, Show takes over the load and holds its activation back, and
 * OnUpdate then follows that load frame by frame, doing nothing before Show. Once the load is
 * done, Hide records what the player has seen, and HideCR plays the closing animation, fades the
 * screen and destroys the node.
 */
#include "ui/meta/boot/UILoadingPanel.h"

#include "app/App.h"
#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "player/Player.h"
#include "ui/meta/boot/GameTipsManager.h"

namespace pelrook {
namespace {

constexpr float EndAnimationSeconds = 1;
constexpr float FadeSeconds = 0.3f;

}  // namespace

PELROOK_COMPONENT(UILoadingPanel);

Ref<UILoadingPanel> UILoadingPanel::Create() {
    Ref<UILoadingPanel> panel = Instantiate<UILoadingPanel>("UI/LoadingScreen");
    if (!panel) throw std::runtime_error("There is no screen UI/LoadingScreen");
    return panel;
}

void UILoadingPanel::UpdateLoadingStatus(std::string text) {
    _statusLabel->SetText(std::move(text));
}

void UILoadingPanel::Show(std::shared_ptr<SceneLoad> load) {
    _currentLoadingOperation = std::move(load);
    // Without this the new scene could step in as soon as it is loaded; OnUpdate lifts the hold
    // after MinTimeToShow.
    _currentLoadingOperation->IsActivationAllowed = false;
    SetProgress(0);
    _loadingSliderText->SetText("");
    _timeElapsed = 0;
    _isLoading = true;
}

void UILoadingPanel::SetProgress(float progress) {
    _loadingSlider->SetValue(progress);
}

void UILoadingPanel::Describe(Fields& fields) {
    fields.Child(_camera, "Camera");
    fields.Child(_animatorLoop, "Character/Loop");
    fields.Child(_animatorEnd, "Character/End");
    fields.Child(_loadingLabel, "LoadingLabel");
    fields.Child(_loadingSlider, "Progress");
    fields.Child(_loadingSliderText, "Progress/Percent");
    fields.Child(_canvasGroup, "Screen");
    fields.Child(_tipsBox, "Tips");
    fields.Child(_tipsLabel, "Tips/Label");
    fields.Child(_statusLabel, "Status");
}

void UILoadingPanel::OnCreate() {
    // The panel must outlive the old scene, since OnUpdate and HideCR still have work once the new
    // one is in place.
    Scenes::KeepAcrossScenes(GetNode());
    _loadingLabel->SetActive(false);
    _animatorEnd->SetActive(false);
    _animatorLoop->SetActive(true);
    _animatorLoop->Play("LoadingZaraLoopAnim");
    // The very first launch has better things to show than advice.
    if (Preferences::GetInt(PlayerPrefIntroSeen) != 1) _tipsBox->SetAlpha(0);
    // The tip is taken even when its box is transparent, so the first launch moves the stored
    // place on too.
    _tipsLabel->SetText(GetNode().Add<GameTipsManager>()->GetNextGenericTip());
}

void UILoadingPanel::OnUpdate() {
    if (!_isLoading) return;
    SetProgress(_currentLoadingOperation->Progress);
    // Hide clears _isLoading, so the closing steps start once for a load and later frames leave at
    // the top.
    if (_currentLoadingOperation->IsDone) return Hide();
    _timeElapsed += Clock::DeltaTime();
    if (_timeElapsed >= MinTimeToShow) _currentLoadingOperation->IsActivationAllowed = true;
}

void UILoadingPanel::Hide() {
    Preferences::SetInt(PlayerPrefIntroSeen, 1);
    // The story is not shown again once it has been seen, whatever ends the first fight. A game that is being reset
    // writes nothing over the new save.
    if (App::HasPlayer() && !App::Instance().GetNode().IsDoomed() && !App::Instance().GetPlayer().IsStoryIntroSeen()) {
        App::Instance().GetPlayer().SetStoryIntroSeen(true);
        App::Instance().GetPlayer().Save();
    }
    _isLoading = false;
    _currentLoadingOperation.reset();
    StartRoutine(HideCR());
}

Routine UILoadingPanel::HideCR() {
    _animatorLoop->SetActive(false);
    _animatorEnd->SetActive(true);
    _animatorEnd->Play("LoadingZaraEndAnim");
    // The end animation gets its full second before the 0.3 second fade begins.
    co_await Seconds(EndAnimationSeconds);
    Tweens::Fade(_canvasGroup, 0, FadeSeconds);
    co_await Seconds(FadeSeconds);
    co_await NextFrame();
    GetNode().Destroy();
}

}  // namespace pelrook
