// The full loading screen that covers a scene change. It draws with a camera of its own, which the boot's popups switch
// off while they are shown, stays up for at least a second and outlives the scene that it covers.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace pelrook {

class Animator;
class Camera;
class CanvasGroup;
class Slider;
class Text;
struct SceneLoad;

class UILoadingPanel : public Component {
public:
    static constexpr const char* PlayerPrefIntroSeen = "IntroSeenKey";
    static constexpr float MinTimeToShow = 1;

    // A new one, not under any node.
    static Ref<UILoadingPanel> Create();

    const Ref<Camera>& GetCamera() const { return _camera; }

    // The line under the bar.
    void UpdateLoadingStatus(std::string text);

    // Holds the new scene back until the screen has been up for MinTimeToShow, then goes once the scene is in place.
    void Show(std::shared_ptr<SceneLoad> load);
    void SetProgress(float progress);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    // Whatever screen hides counts the intro story as seen.
    void Hide();
    Routine HideCR();

    Ref<Camera> _camera;
    Ref<Animator> _animatorLoop;
    Ref<Animator> _animatorEnd;
    Ref<Text> _loadingLabel;
    Ref<Slider> _loadingSlider;
    Ref<Text> _loadingSliderText;
    Ref<CanvasGroup> _canvasGroup;
    Ref<CanvasGroup> _tipsBox;
    Ref<Text> _tipsLabel;
    Ref<Text> _statusLabel;

    std::shared_ptr<SceneLoad> _currentLoadingOperation;
    bool _isLoading = false;
    float _timeElapsed = 0;
};

}  // namespace pelrook
