/*
 * Drives the cover of a locked world's page and the close button of a warning popup. Init stores
 * the world, the skin and two callbacks, then UpdateMainBox fills in the texts and pictures and
 * ends in UpdateButtons, which picks the button to show. Both updates ask the player's world
 * manager afresh for the next locked world, so they can be called again whenever progress changes.
 */
#include "ui/map/worlds/UINextWorldPopup.h"

#include "app/App.h"
#include "data/GameConfigs.h"
#include "effects/world/WorldSkin.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"

namespace pelrook {
namespace {

PlayerWorldManager& Worlds() {
    return App::Instance().GetPlayer().WorldManager();
}

// The next world that is still locked, if its row is a real one.
const WorldData* NextLockedWorld() {
    // A row that fails IsValid counts as no next world, so callers have a single null case to
    // handle.
    const WorldData* next = Worlds().GetNextLockedWorldData();
    return next && next->Config.IsValid() ? next : nullptr;
}

}  // namespace

PELROOK_COMPONENT(UINextWorldPopup);
PELROOK_COMPONENT(UIWarningW04Popup);

void UINextWorldPopup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_worldIllustration, "MainContainer/Illustration");
    fields.Child(_worldBannerImage, "MainContainer/Banner");
    fields.Child(_worldName, "MainContainer/Banner/Name");
    fields.Child(_missionStateBox, "MainContainer/MissionState");
    fields.Child(_unlockNotReadyText, "MainContainer/MissionState/NotReady");
    fields.Child(_unlockReadyText, "MainContainer/MissionState/Ready");
    fields.Child(_backButton, "MainContainer/Back");
    fields.Child(_unlockButton, "MainContainer/Unlock");
}

// The skin is kept as a plain pointer and has to outlive the later updates. Both callbacks must be
// set, as the clicks call them directly. UpdateMainBox comes last because it reads the world and
// skin stored above it.
void UINextWorldPopup::Init(WorldData& world, Action onBackButtonClicked, Callback<Vec3> onUnlockedButtonClicked,
                            const WorldSkin* skin) {
    _worldToUnlock = world;
    _skin = skin;
    _onBackButtonClicked = std::move(onBackButtonClicked);
    _onUnlockedButtonClicked = std::move(onUnlockedButtonClicked);
    _backButton->OnClick(this, [this] { _onBackButtonClicked(); });
    _unlockButton->OnClick(this, &UINextWorldPopup::OnUnlockButtonClicked);
    UpdateMainBox();
}

void UINextWorldPopup::OnUnlockButtonClicked() {
    _onUnlockedButtonClicked(_unlockButton->GetNode().Position());
}

// Also true when no locked world is left, which is why UpdateMainBox tests for a next world
// separately before it calls the page ready.
bool UINextWorldPopup::AmINextWorldToUnlock() const {
    const WorldData* next = NextLockedWorld();
    return !next || next == _worldToUnlock.Get();
}

void UINextWorldPopup::UpdateMainBox() {
    if (!_worldToUnlock) return;
    const WorldConfig& config = _worldToUnlock->Config;
    // A skin that could not be loaded leaves the pictures empty.
    if (_skin && _skin->IllustrationSprite) _worldIllustration->SetSprite(_skin->IllustrationSprite);
    if (_skin && _skin->BannerSprite) _worldBannerImage->SetSprite(_skin->BannerSprite);
    _worldName->SetText(config.TitleWithIndex());
    _missionStateBox->SetActive(true);

    const WorldData* next = NextLockedWorld();
    const bool ready = next && AmINextWorldToUnlock() && next->IsReadyToUnlock();
    for (const WorldConfig* row : App::Instance().Configs().Worlds.GetConfigs()) {
        // The world just before this one is named: for Index 3 the text takes the title of the row
        // with Index 2. The world with Index 0 finds no such row and keeps the text it had.
        if (row->Index == config.Index - 1) {
            _unlockNotReadyText->SetText("Clear " + row->TitleWithIndex() + " to unlock");
            break;
        }
    }
    _unlockNotReadyText->SetActive(!ready);
    _unlockReadyText->SetActive(false);
    UpdateButtons();
}

void UINextWorldPopup::UpdateButtons() {
    const WorldData* next = NextLockedWorld();
    // With no locked world left the buttons stay as they were.
    if (!next || !_worldToUnlock) return;
    // Exactly one button shows. If the next locked world has Index 3, the page for Index 4 offers
    // only Back, even when Index 3 is ready.
    const bool unlockable = next->IsReadyToUnlock() && next == _worldToUnlock.Get();
    _backButton->SetActive(!unlockable);
    _unlockButton->SetActive(unlockable);
    // The check keeps repeated updates from starting another endless pulse. One pulse grows to 1.1
    // in 0.4 seconds and shrinks back in another 0.4.
    if (unlockable && !_unlockButtonTweener.IsRunning()) {
        _unlockButtonTweener =
            Tweens::Scale(_unlockButton, PulseScale, PulseSeconds).Looped(Tween::Forever, LoopType::Yoyo);
    }
}

void UINextWorldPopup::OnDestroy() {
    // The pulse loops forever, so it has to be stopped before its button goes.
    _unlockButtonTweener.Kill();
}

void UIWarningW04Popup::Describe(Fields& fields) {
    UIMenuPopup::Describe(fields);
    fields.Child(_buttonClose, "MainContainer/Close");
}

void UIWarningW04Popup::OnCreate() {
    UIMenuPopup::OnCreate();
    _buttonClose->OnClick(this, &UIWarningW04Popup::HideAndDestroy);
    _buttonClose->ActivateOnBackKey();
}

}  // namespace pelrook
