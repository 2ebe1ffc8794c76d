/*
 * Shows a picture story as swipeable pages and tells its owner when the reader turns a page or
 * quits. Both owners, the intro and the menu, create the selector in OnCreate and fill it through
 * Setup in OnStart. Page changes run from the pager through the selector to PageChangedEvent. A
 * press on the last page's button travels through QuitButtonClickedEvent to the owner, which
 * raises StoryCompletedEvent with its story's id; the intro then loads the game, while the menu
 * destroys itself.
 */
#include "ui/battle/UIStorySelector.h"

#include "app/App.h"
#include "common/audio/AudioManager.h"
#include "common/audio/GameMusicManager.h"
#include "common/events/AppEvents.h"
#include "common/utils/RoutineExtensions.h"
#include "common/utils/TransformExtensions.h"
#include "data/GameConstant.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pager.h"
#include "player/Player.h"
#include "ui/framework/UIGameButton.h"
#include "ui/meta/boot/UILoadingPanel.h"

namespace pelrook {
namespace {

constexpr float LoadGameDelay = 0.15f;

// Throws instead of returning an empty reference, because both owners use the result at once.
Ref<UIStorySelector> CreateSelector(Node& parent) {
    Ref<UIStorySelector> selector = Instantiate<UIStorySelector>(UIStorySelector::Template, parent);
    if (!selector) throw std::runtime_error(std::string("There is no ") + UIStorySelector::Template);
    return selector;
}

}  // namespace

PELROOK_COMPONENT(UIStoryPage);
PELROOK_COMPONENT(UIStorySelector);
PELROOK_COMPONENT(UIStorySelectorIntro);
PELROOK_COMPONENT(UIMenuStory);

void UIStoryPage::Init(int pageIndex, bool isLastPage, Action onQuit) {
    // Each copy holds all of the story's panels and shows one: with four panels, the copy with
    // index 1 shows the second and hides the other three.
    for (int i = 0; i < PageCount(); ++i) _pages[static_cast<size_t>(i)]->SetActive(i == pageIndex);
    _quitButton->OnClick(this, std::move(onQuit));
    _quitButton->SetActive(isLastPage);
    // An earlier pulse is stopped before a new one starts, so a repeated Init does not leave two
    // of them scaling the same button.
    _quitButtonAnim.Kill();
    if (isLastPage) _quitButtonAnim = TransformExtensions::Pulse(*_quitButton, 1, 1.1f, 0.6f);
}

void UIStoryPage::Describe(Fields& fields) {
    fields.Children(_pages, "Panels");
    fields.Child(_quitButton, "Quit");
}

void UIStorySelector::Setup(const Node& pageTemplate) {
    const UIStoryPage* story = pageTemplate.Find<UIStoryPage>();
    // Without a UIStoryPage on the template there is no page count to build from, so the selector
    // stays without pages.
    if (!story) return Log::Warning("UIStorySelector.Setup(): {} is no story page", pageTemplate.Name);
    const int pageCount = story->PageCount();
    for (int i = 0; i < pageCount; ++i) {
        const Ref<UIStoryPage> page = Instantiate<UIStoryPage>(&pageTemplate);
        _selector->AddPage(page->GetNode());
        _pages.push_back(page);
    }

    const int dotCount = static_cast<int>(_pageIndicator.size());
    if (dotCount < pageCount) {
        Log::Warning("UIStorySelector doesn't have enough page indicator");
    } else {
        // With five dots and three pages the first three dots show. A single page shows none, as
        // there is nowhere to swipe.
        for (int i = 0; i < dotCount; ++i)
            _pageIndicator[static_cast<size_t>(i)]->SetActive(pageCount > 1 && i < pageCount);
    }

    for (int i = 0; i < pageCount; ++i) {
        // In a story of one panel the first page is also the last, so it carries the quit button
        // from the start.
        _pages[static_cast<size_t>(i)]->Init(i, i == pageCount - 1, {this, &UIStorySelector::OnQuit});
    }
    _selector->JumpToPage(0);
    _selector->StartingPage = 0;
    _currentPage = _pages.empty() ? nullptr : _pages.front();
    _pageSFX = LoadSound("swipe");
}

void UIStorySelector::GoToPageIndex(int index) {
    _selector->GoToPage(index);
}

void UIStorySelector::Describe(Fields& fields) {
    fields.Child(_selector, "Pager");
    fields.Children(_pageIndicator, "Dots");
    fields.Child(_swipingFinger, "Finger");
    fields.Child(_swipingFingerAnimator, "Finger");
}

void UIStorySelector::OnEnable() {
    const Tracked* life = WhileEnabled();
    _selector->PageChangedEvent.Subscribe(life, this, &UIStorySelector::OnSelectionPageChanged);
    _selector->ChangeEndedEvent.Subscribe(life, this, &UIStorySelector::OnSelectionChangeEnded);
}

// Besides the sound and the event, this decides on the swipe hint, which is due only on the first
// page and while the preference is not yet 1.
void UIStorySelector::OnSelectionPageChanged(int index) {
    if (index != 0 || Preferences::GetInt(PlayerPrefFingerShown) == 1) {
        _swipingFinger->SetActive(false);
    } else {
        RoutineExtensions::Execute(Ref<Component>(this), FingerDelay, [this] { ShowAnimatedFingerWithDelay(); });
        // Written when the hint is scheduled and not when it appears, so a player who swipes on
        // within the 1.5 s will not be offered it again.
        Preferences::SetInt(PlayerPrefFingerShown, 1);
    }
    AudioManager::Instance().PlaySound(_pageSFX);
    // The selector's own state moves first, so a listener that asks for CurrentPageIndex gets the
    // new page.
    OnPageChanged(index);
    PageChangedEvent.Raise(index);
}

void UIStorySelector::OnSelectionChangeEnded(int index) {
    OnPageChanged(index);
}

void UIStorySelector::OnPageChanged(int index) {
    // Both pager events end up here, and the second one for the same page stops at this test. An
    // index outside the pages is still recorded, but it keeps the current page and lights no dot.
    if (index == _currentPageIndex) return;
    _currentPageIndex = index;
    if (index >= 0 && index < static_cast<int>(_pages.size())) _currentPage = _pages[static_cast<size_t>(index)];
    UpdatePageIndicator(index);
}

// The player may have swiped on in the meantime, and then needs no hint.
void UIStorySelector::ShowAnimatedFingerWithDelay() {
    if (_currentPageIndex != 0) return;
    _swipingFinger->SetActive(true);
    _swipingFingerAnimator->Play("SwipingFingerAnim");
}

void UIStorySelector::UpdatePageIndicator(int index) {
    // All dots are reset before one is lit, so the previous index need not be known.
    for (const Ref<Image>& dot : _pageIndicator) dot->SetSprite("UI/story_dot02");
    if (index >= 0 && index < static_cast<int>(_pageIndicator.size())) {
        _pageIndicator[static_cast<size_t>(index)]->SetSprite("UI/story_dot01");
    }
}

void UIStorySelectorIntro::OnCreate() {
    _selector = CreateSelector(GetNode());
    _selector->QuitButtonClickedEvent.Subscribe(this, &UIStorySelectorIntro::OnQuitButtonClicked);
}

void UIStorySelectorIntro::OnStart() {
    _oceanClip = LoadSound("ocean");
    GameMusicManager::Instance().PlayMusicMenu();
    if (const Node* pages = Resources::Load<Node>(PageTemplate)) _selector->Setup(*pages);
    // Subscribed after Setup, so the intro does not react to page changes raised while the pages
    // are being built.
    _selector->PageChangedEvent.Subscribe(this, &UIStorySelectorIntro::OnPageChanged);
}

// The sea is heard only under the second picture, where the mermaid sings.
void UIStorySelectorIntro::OnPageChanged(int index) {
    if (index == 1) {
        // A sound that is still playing is left to run on. Leaving the page stops it and drops the
        // source, so coming back starts the clip anew.
        if (!_oceanSource || !_oceanSource->IsPlaying()) _oceanSource = AudioManager::Instance().PlaySound(_oceanClip);
        return;
    }
    if (_oceanSource) _oceanSource->Stop();
    _oceanSource = {};
}

void UIStorySelectorIntro::OnQuitButtonClicked() {
    // The exchange returns the old value while setting the flag: the first press goes on and later
    // ones stop here, so the story is completed and the game loaded only once.
    if (std::exchange(_isQuitting, true)) return;
    App::Instance().Events().StoryCompletedEvent.Raise(StoryId);
    _selector->SetActive(false);
    if (_oceanSource) _oceanSource->Stop();
    // The loading screen covers the hidden story while the game waits to load.
    _loadingMenu = UILoadingPanel::Create();
    // The wait runs on the intro itself and not on the selector, which has just been switched off.
    RoutineExtensions::Execute(Ref<Component>(this), LoadGameDelay, [this] { LoadGame(); });
}

void UIStorySelectorIntro::LoadGame() {
    // Set before the load begins, so the choice is in place by the time the new scene runs. The
    // loading screen made in OnQuitButtonClicked must exist by now.
    App::Instance().NextMenuType = MenuType::NextLevel;
    _loadingMenu->Show(Scenes::LoadAsync("Game"));
}

Ref<UIMenuStory> UIMenuStory::Create(std::string storyPath, std::string storyId) {
    Ref<UIMenuStory> story = CreateFrom<UIMenuStory>(Template);
    // The path is first read in OnStart, so Init has to come before that; OnCreate does without
    // it.
    story->Init(std::move(storyPath), std::move(storyId));
    return story;
}

void UIMenuStory::Init(std::string storyPath, std::string storyId) {
    // The story counts as seen, and is saved so, as soon as the screen is initialised. Closing the
    // game halfway through does not undo that.
    if (App::HasPlayer()) {
        App::Instance().GetPlayer().SetStoryGameOverSeen(true);
        App::Instance().GetPlayer().Save();
    }
    _storyPath = std::move(storyPath);
    _storyId = std::move(storyId);
}

void UIMenuStory::OnCreate() {
    UIMenu::OnCreate();
    _selector = CreateSelector(GetNode());
    _selector->QuitButtonClickedEvent.Subscribe(this, &UIMenuStory::OnQuitButtonClicked);
    SortingOrder = GameConstant::SortingLayer_Tutorial;
}

void UIMenuStory::OnStart() {
    if (const Node* pages = Resources::Load<Node>(_storyPath)) {
        _selector->Setup(*pages);
    } else {
        Log::Warning("UIMenuStory: there is no story {}", _storyPath);
    }
}

void UIMenuStory::OnQuitButtonClicked() {
    // A press without focus is dropped and the story stays open, so the completion is raised only
    // from a screen that can be closed.
    if (!HasFocus()) return;
    App::Instance().Events().StoryCompletedEvent.Raise(_storyId);
    HideAndDestroy();
}

}  // namespace pelrook
