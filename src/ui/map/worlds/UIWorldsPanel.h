// The list of worlds, for going to one or for sending a hero to one, and the home screen's button that opens it.
#pragma once

#include <map>
#include <string>

#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"
#include "ui/meta/heroes/IHeroesScreen.h"

namespace pelrook {

class CanvasGroup;
class HeroData;
class Image;
class PlayerWorldManager;
class ScrollView;
class Text;
class UIGameButton;
class WorldConfig;
class WorldData;

// One world of the list: its preview, number and title, and the hero who stands in it. A locked world is grey.
class UIWorldsPanelBox : public Component {
public:
    static constexpr const char* Template = "UI/UIWorldsPanelBox";
    static constexpr float LockedGrey = 0.375f;

    Ref<UIWorldsPanelBox> Init(WorldData& worldData);
    void SetupHero();

    // Nothing in a box changes while the list is open.
    void Refresh() {}

    UIGameButton& Button() const { return *_button; }
    const WorldData* GetWorldData() const { return _worldData.Get(); }

protected:
    void Describe(Fields& fields) override;

private:
    Ref<UIGameButton> _button;
    Ref<Text> _titleLabel;
    Ref<Text> _indexLabel;
    Ref<Text> _stageLabel;
    Ref<Image> _worldIndexBoxImage;
    Ref<Image> _heroBackground;
    Ref<Image> _heroImage;
    Ref<Node> _worldImageAnchor;
    Ref<Node> _heroBox;
    Ref<WorldData> _worldData;
};

// The list shows the last world at the top. Tapping an unlocked world goes to its page of the map; with a hero to
// send, the world gets that hero first.
class UIWorldsPanel : public UIMenuPage, public IWorldsScreen {
public:
    static constexpr float HeroFloatHeight = 15;
    static constexpr float HeroFloatSeconds = 0.8f;

    // Made and initialised under the application canvas; the caller shows it.
    static Ref<UIWorldsPanel> Create(HeroData* heroData);

    void Init(HeroData* hero);
    // The same by the hero's id, for the heroes screen; an unknown id sends no hero.
    void Init(const std::string& heroId) override;

    const std::map<std::string, Ref<UIWorldsPanelBox>>& Boxes() const { return _worldBoxes; }

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Ref<UIWorldsPanelBox> CreateBox(WorldData& world);
    void OnWorldBoxClicked(const Ref<UIWorldsPanelBox>& box, const WorldConfig& world);
    void SetHero(const std::string& worldId);
    void GoToMap(const std::string& worldId);

    Ref<UIGameButton> _closeButton;
    Ref<ScrollView> _scroller;
    Ref<Node> _viewportContent;
    Ref<Node> _heroBox;
    Ref<Image> _heroBGImage;
    Ref<Image> _heroImage;

    std::map<std::string, Ref<UIWorldsPanelBox>> _worldBoxes;
    PlayerWorldManager* _worldManager = nullptr;
    Ref<HeroData> _heroData;
    Tween _heroFloatingAnim;
};

// The button at the side of the home screen that opens the list without a hero.
class UIWorldsSidePanel : public Component {
public:
    void SetAlpha(float alpha01);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void OnButtonClicked();

    Ref<UIGameButton> _button;
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace pelrook
