// The list of worlds, for going to one or for sending a hero to one, and the home screen's button that opens it.
#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class HeroData;
class ScrollView;
class Text;
class UIGameButton;
class WorldData;

class UIWorldsPanelBox : public Component {
public:
    void Init(const WorldData& world);

protected:
    void Describe(Fields& fields) override;

private:
    void SetupHero(const WorldData& world);

    Ref<Text> _titleLabel;
    Ref<Text> _indexLabel;
    Ref<Text> _stageLabel;
    Ref<Image> _worldIndexBoxImage;
    Ref<Image> _heroBackground;
    Ref<Image> _heroImage;
    Ref<Node> _worldImageAnchor;
    Ref<Node> _heroBox;
    Ref<Node> _lock;
};

class UIWorldsPanel : public UIMenuPage {
public:
    // With a hero, the world that is tapped gets that hero.
    static Ref<UIWorldsPanel> Create(const HeroData* hero);

    void Init(const HeroData* hero);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    void OnWorldBoxClicked(const WorldData& world);
    void GoToMap(const std::string& worldId);

    Ref<UIGameButton> _closeButton;
    Ref<ScrollView> _scroller;
    Ref<Node> _heroBox;
    Ref<Image> _heroBGImage;
    Ref<Image> _heroImage;
    Ref<const HeroData> _heroData;
    Tween _heroFloatingAnim;
};

class UIWorldsSidePanel : public Component {
public:
    void SetAlpha(float alpha01);

protected:
    void Describe(Fields& fields) override;
    void OnCreate() override;

private:
    Ref<UIGameButton> _button;
    Ref<CanvasGroup> _canvasGroup;
};

}  // namespace pelrook
