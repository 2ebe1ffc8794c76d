// The two dialogs of the world pages: the cover of a locked world's page, which says what unlocks it and offers to
// unlock it once it can be, and the warning of the underwater world.
#pragma once

#include "engine/core/Callback.h"
#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class Image;
class Text;
class UIGameButton;
class WorldData;
class WorldSkin;

// It lives in the page and is shown by activating it, never on a menu stack.
class UINextWorldPopup : public UIMenuPopup {
public:
    static constexpr float PulseScale = 1.1f;
    static constexpr float PulseSeconds = 0.4f;

    // Back goes to the page before the next world that can be unlocked; unlock starts its effect at the button.
    void Init(WorldData& world, Action onBackButtonClicked, Callback<Vec3> onUnlockedButtonClicked,
              const WorldSkin* skin);
    void UpdateMainBox();
    bool AmINextWorldToUnlock() const;
    void UpdateButtons();

protected:
    void Describe(Fields& fields) override;
    void OnDestroy() override;

private:
    void OnUnlockButtonClicked();

    Ref<Text> _unlockNotReadyText;
    Ref<Text> _unlockReadyText;
    Ref<Text> _worldName;
    Ref<Node> _missionStateBox;
    Ref<UIGameButton> _backButton;
    Ref<UIGameButton> _unlockButton;
    Ref<Image> _worldIllustration;
    Ref<Image> _worldBannerImage;

    Ref<WorldData> _worldToUnlock;
    const WorldSkin* _skin = nullptr;
    Action _onBackButtonClicked;
    Callback<Vec3> _onUnlockedButtonClicked;
    Tween _unlockButtonTweener;
};

class UIWarningW04Popup : public UIMenuPopup {
public:
    static constexpr const char* Template = "UI/WarningW04Popup";

    // Under the application canvas; the caller shows it.
    static Ref<UIWarningW04Popup> Create() { return CreateFrom<UIWarningW04Popup>(Template); }

    // Everything it says is in its template.
    void Init() {}

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UIGameButton> _buttonClose;
};

}  // namespace pelrook
