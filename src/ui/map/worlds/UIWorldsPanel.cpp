/*
 * Builds a page of world boxes from the config rows and the player's world data, and turns a tap
 * on a box into a scroll request for the map. An optional hero changes what a tap does: when
 * another hero stands in the tapped world, the chosen one is assigned there first. Each path
 * through a tap ends in GoToMap, which raises the request and closes the page. The side button
 * opens the same page with no hero.
 */
#include "ui/map/worlds/UIWorldsPanel.h"

#include <fmt/core.h>

#include "app/App.h"
#include "common/events/AppEvents.h"
#include "common/utils/StringUtils.h"
#include "data/Enums.h"
#include "data/GameConfigs.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/text/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "player/Player.h"
#include "player/heroes/PlayerHeroManager.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/home/UIHomePanel.h"

namespace pelrook {
namespace {

Player& CurrentPlayer() {
    return App::Instance().GetPlayer();
}

// The rarity is fixed, so each portrait on this page and in its boxes gets the same background,
// whatever hero it shows. The first letter is lowered to fit the sprite's name.
std::string PortraitBackground() {
    return "UI/portrait_bg_" + StringUtils::ToLowerFirst(ToString(Rarity::Common));
}

}  // namespace

PELROOK_COMPONENT(UIWorldsPanelBox);
PELROOK_COMPONENT(UIWorldsPanel);
PELROOK_COMPONENT(UIWorldsSidePanel);

// A box.

void UIWorldsPanelBox::Describe(Fields& fields) {
    fields.Sibling(_button);
    fields.Child(_titleLabel, "Title");
    fields.Child(_indexLabel, "IndexBox/Index");
    fields.Child(_worldIndexBoxImage, "IndexBox");
    fields.Child(_worldImageAnchor, "Preview");
    fields.Child(_heroBox, "HeroBox");
    fields.Child(_heroBackground, "HeroBox/Portrait");
    fields.Child(_heroImage, "HeroBox/Portrait/Hero");
    fields.Child(_stageLabel, "HeroBox/Stage");
}

// Fills the box once from the world's data and returns the box itself, so that CreateBox can pass
// the result straight on. The preview has to be instantiated before the locked branch, which looks
// for images under the anchor and would otherwise miss those of the preview.
Ref<UIWorldsPanelBox> UIWorldsPanelBox::Init(WorldData& worldData) {
    _worldData = worldData;
    const std::string& worldId = worldData.Config.Id;
    // A world without a preview keeps an empty place for it.
    if (const Ref<Node> preview = Instantiate(Resources::Load<Node>("UI/" + worldId + "Preview"), _worldImageAnchor)) {
        preview->SetLocalPosition(Vec3(0));
        // The preview stands still in the list.
        if (const Ref<Animator> animator = preview->GetInChildren<Animator>()) animator->SetEnabled(false);
    } else {
        Log::Warning("UIWorldsPanelBox.Init() has no preview UI/{}Preview", worldId);
    }
    if (!worldData.IsUnlocked) {
        const Material* grayscale = Resources::Load<Material>("GrayscaleMat");
        for (const Ref<Image>& image : _worldImageAnchor->GetAllInChildren<Image>()) image->SetMaterial(grayscale);
        // The index box is tinted by colour instead of by material: 0.375 in each channel is about
        // 96 of 255, at full alpha.
        _worldIndexBoxImage->SetColor(Color{LockedGrey, LockedGrey, LockedGrey, 1});
    }
    _titleLabel->SetText(worldData.Config.Title);
    // Index counts from zero, so Index 0 reads as World 1, with the number at 130% of the label's
    // size.
    _indexLabel->SetText(fmt::format("World <size=130%>{}</size>", worldData.Config.Index + 1));
    SetupHero();
    return this;
}

// The portrait and the stage label are nodes inside the hero box, so hiding the box for a world
// without a hero hides whatever is set on them below. The stage index counts from zero: 4 reads as
// Stage 5.
void UIWorldsPanelBox::SetupHero() {
    const std::string& worldId = _worldData->Config.Id;
    const PlayerWorldManager& worlds = CurrentPlayer().WorldManager();
    _heroBox->SetActive(worlds.HasHero(worldId));
    _heroBackground->SetSprite(PortraitBackground());
    _heroImage->SetSprite("Heroes/portrait_" + _worldData->Profile.CurrentHeroId);
    _stageLabel->SetText(fmt::format("Stage {}", worlds.GetLastSelectedLevelIndex(worldId) + 1));
}

// The list.

Ref<UIWorldsPanel> UIWorldsPanel::Create(HeroData* heroData) {
    Ref<UIWorldsPanel> panel = CreateFrom<UIWorldsPanel>(IWorldsScreen::Template);
    panel->Init(heroData);
    return panel;
}

void UIWorldsPanel::Describe(Fields& fields) {
    UIMenuPage::Describe(fields);
    fields.Child(_closeButton, "MainContainer/SafeArea/Footer/Close");
    fields.Child(_scroller, "MainContainer/SafeArea/Body/Scroller");
    fields.Child(_viewportContent, "MainContainer/SafeArea/Body/Scroller/Content");
    fields.Child(_heroBox, "MainContainer/SafeArea/Body/HeroBox");
    fields.Child(_heroBGImage, "MainContainer/SafeArea/Body/HeroBox/Portrait");
    fields.Child(_heroImage, "MainContainer/SafeArea/Body/HeroBox/Portrait/Hero");
}

// Builds the boxes once; reopening the page only refreshes them. The world manager is stored
// before the loop because the loop needs it, and SetHero uses it again later.
void UIWorldsPanel::OnCreate() {
    UIMenuPage::OnCreate();
    PushFromTop = true;
    _worldManager = &CurrentPlayer().WorldManager();
    _closeButton->OnClick(this, &UIWorldsPanel::HideAndDestroy);
    _closeButton->ActivateOnBackKey();
    for (const WorldConfig* row : App::Instance().Configs().Worlds.GetConfigs()) {
        WorldData* world = _worldManager->GetWorldData(row->Id);
        // A config row for which the player has no world data gets no box.
        if (!world) continue;
        const Ref<UIWorldsPanelBox> box = CreateBox(*world);
        if (!box) continue;
        // The first world ends up at the bottom.
        box->GetNode().SetParent(_viewportContent);
        box->GetNode().SetSiblingIndex(0);
        // This is the only lock check: OnWorldBoxClicked does not test it again and relies on
        // locked boxes taking no taps.
        box->Button().SetInteractable(world->IsUnlocked);
        // The handler keeps a reference to the row itself, so the config table must not be
        // replaced while the page is open.
        const WorldConfig& config = *row;
        box->Button().OnClick(this, [this, box, &config] { OnWorldBoxClicked(box, config); });
        _worldBoxes[row->Id] = box;
    }
}

// Returns null when the template cannot be instantiated; OnCreate then leaves that world out and
// goes on with the rest.
Ref<UIWorldsPanelBox> UIWorldsPanel::CreateBox(WorldData& world) {
    const Ref<UIWorldsPanelBox> box = Instantiate<UIWorldsPanelBox>(UIWorldsPanelBox::Template);
    if (!box) {
        Log::Warning("There is no world box {}", UIWorldsPanelBox::Template);
        return nullptr;
    }
    return box->Init(world);
}

void UIWorldsPanel::Init(HeroData* hero) {
    _heroData = hero;
    _heroBox->SetActive(hero != nullptr);
    // Stopped before the early return, so a change to no hero does not leave the hidden box
    // moving.
    _heroFloatingAnim.Kill();
    if (!hero) return;
    _heroBGImage->SetSprite(PortraitBackground());
    _heroImage->SetSprite("Heroes/portrait_" + hero->Id());
    // From where the template anchors it, since the page may not have been laid out yet.
    const float restY = _heroBox->AnchoredPosition().y;
    _heroFloatingAnim = Tweens::AnchoredMoveY(_heroBox, restY + HeroFloatHeight, HeroFloatSeconds)
                            .Eased(Ease::OutQuad)
                            .Looped(Tween::Forever, LoopType::Yoyo);
}

void UIWorldsPanel::Init(const std::string& heroId) {
    // An empty id means no hero and skips the lookup.
    Init(heroId.empty() ? nullptr : CurrentPlayer().HeroManager().GetHeroData(heroId));
}

void UIWorldsPanel::OnEnable() {
    for (const auto& [worldId, box] : _worldBoxes) box->Refresh();
}

void UIWorldsPanel::OnDestroy() {
    _heroFloatingAnim.Kill();
}

void UIWorldsPanel::OnWorldBoxClicked(const Ref<UIWorldsPanelBox>& box, const WorldConfig& world) {
    if (!box) return;
    // Assigning is skipped when the hero already stands in that world. Sending hero A to a world
    // held by B goes through SetHero; to a world held by A, straight to the map.
    if (_heroData && _heroData->Id() != box->GetWorldData()->Profile.CurrentHeroId) return SetHero(world.Id);
    GoToMap(world.Id);
}

void UIWorldsPanel::SetHero(const std::string& worldId) {
    if (_heroData) _worldManager->SetHero(worldId, _heroData->Id());
    GoToMap(worldId);
}

// The page goes at the end of the frame, so it can still unstack the screens under it.
void UIWorldsPanel::GoToMap(const std::string& worldId) {
    // The request goes out as an event, so this page needs no reference to the map.
    App::Instance().Events().MiniMapScrollRequestEvent.Raise(worldId);
    InstantHideAndDestroy();
    UnstackTill<UIHomePanel>();
}

// The side button.

void UIWorldsSidePanel::Describe(Fields& fields) {
    fields.Child(_button, "WorldsButton");
    fields.Sibling(_canvasGroup);
}

void UIWorldsSidePanel::OnCreate() {
    _button->OnClick(this, &UIWorldsSidePanel::OnButtonClicked);
}

// The value runs from 0 to 1 and is set on the canvas group, so the panel fades as a whole.
void UIWorldsSidePanel::SetAlpha(float alpha01) {
    _canvasGroup->SetAlpha(alpha01);
}

void UIWorldsSidePanel::OnButtonClicked() {
    // Without a hero, a tap in the list only moves the map and leaves each world's hero alone.
    UIWorldsPanel::Create(nullptr)->Show();
}

}  // namespace pelrook
