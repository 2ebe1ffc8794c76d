// The picture stories, told page by page like a comic: the swipeable viewer, its pages, the intro in the scene
// "StoryIntro", and the screen that tells the game-over story once over the continue offer.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/resources/Assets.h"
#include "engine/tween/Tween.h"
#include "ui/framework/UIMenu.h"

namespace pelrook {

class Animator;
class AudioSource;
class Image;
class Pager;
class UIGameButton;
class UILoadingPanel;

// One copy of a story's template per page; copy i shows the story's i-th panel, and the last carries the quit button.
class UIStoryPage : public Component {
public:
    int PageCount() const { return static_cast<int>(_pages.size()); }
    void Init(int pageIndex, bool isLastPage, Action onQuit);

protected:
    void Describe(Fields& fields) override;

private:
    std::vector<Ref<Node>> _pages;
    Ref<UIGameButton> _quitButton;
    Tween _quitButtonAnim;
};

class UIStorySelector : public Component {
public:
    static constexpr const char* Template = "UI/StorySelector";
    static constexpr const char* PlayerPrefFingerShown = "StoryAnimatedFingerShown";
    static constexpr float FingerDelay = 1.5f;

    Event<int> PageChangedEvent;
    Event<> QuitButtonClickedEvent;

    // Builds one page for each panel of the template.
    void Setup(const Node& pageTemplate);
    void GoToPageIndex(int index);
    int CurrentPageIndex() const { return _currentPageIndex; }

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;

private:
    void OnSelectionPageChanged(int index);
    void OnSelectionChangeEnded(int index);
    void OnPageChanged(int index);
    void ShowAnimatedFingerWithDelay();
    void UpdatePageIndicator(int index);
    void OnQuit() { QuitButtonClickedEvent.Raise(); }

    Ref<Pager> _selector;
    std::vector<Ref<Image>> _pageIndicator;
    Ref<Node> _swipingFinger;
    Ref<Animator> _swipingFingerAnimator;
    std::vector<Ref<UIStoryPage>> _pages;
    Ref<UIStoryPage> _currentPage;
    const AudioClip* _pageSFX = nullptr;
    int _currentPageIndex = 0;
};

// The scene "StoryIntro": the intro story over the sound of the sea, then the first stage at once.
class UIStorySelectorIntro : public Component {
public:
    static constexpr const char* StoryId = "intro";
    static constexpr const char* PageTemplate = "UI/StoryPageIntro";

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnPageChanged(int index);
    void OnQuitButtonClicked();
    void LoadGame();

    Ref<UIStorySelector> _selector;
    Ref<AudioSource> _oceanSource;
    const AudioClip* _oceanClip = nullptr;
    Ref<UILoadingPanel> _loadingMenu;
    bool _isQuitting = false;
};

// A story over every other screen; its quit destroys it.
class UIMenuStory : public UIMenu {
public:
    static constexpr const char* Template = "UI/UIMenuStory";
    static constexpr const char* GameOverPath = "UI/StoryPageGameOver";
    static constexpr const char* GameOverId = "gameOver";

    // Placed under the application canvas and initialised; the caller shows it.
    static Ref<UIMenuStory> Create(std::string storyPath, std::string storyId);
    void Init(std::string storyPath, std::string storyId);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void OnQuitButtonClicked();

    Ref<UIStorySelector> _selector;
    std::string _storyPath;
    std::string _storyId;
};

}  // namespace pelrook
