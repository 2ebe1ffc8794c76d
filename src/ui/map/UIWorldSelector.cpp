/*
 * Builds the world pages at start, opens on the stored one and then follows the pager. Arrows,
 * swipes and scroll requests only ask the pager to move or count the move; after the start,
 * OnPageChanged alone replaces _currentPage, and it tells the old page, the new page, the player's
 * world manager and the listeners in turn. Two values outlive the session in Preferences: the name
 * of the page to open and the count that decides when the arrows fade. An unlocked world restarts
 * that count and refreshes the pages around it.
 */
#include "ui/map/UIWorldSelector.h"

#include "app/App.h"
#include "common/events/AppEvents.h"
#include "common/events/MenuEvents.h"
#include "data/GameConfigs.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pager.h"
#include "player/Player.h"
#include "player/worlds/PlayerWorldManager.h"
#include "ui/framework/UIGameButton.h"
#include "ui/map/UIMiniMap.h"
#include "ui/map/UIWorldPageMiniMap.h"

namespace pelrook {
namespace {

PlayerWorldManager& Worlds() {
    return App::Instance().GetPlayer().WorldManager();
}

}  // namespace

PELROOK_COMPONENT(UIWorldSelector);

void UIWorldSelector::Describe(Fields& fields) {
    fields.Sibling(_selector);
    fields.Child(_previousWorldButton, "PreviousWorldButton");
    fields.Child(_nextWorldButton, "NextWorldButton");
}

void UIWorldSelector::Init(const GameConfigs& gameConfigs) {
    // Only a pointer is kept, so the configs must outlive the selector.
    _worldConfigs = &gameConfigs.Worlds;
}

std::string UIWorldSelector::SelectedWorldId() const {
    return _currentPage ? _currentPage->WorldId() : Worlds().LastSelectedWorldId();
}

void UIWorldSelector::GoToPageIndex(int pageIndex) {
    _selector->GoToPage(pageIndex);
}

void UIWorldSelector::GoToNextPage() {
    _selector->GoToNextPage();
    // A press on an arrow counts toward hiding the arrows, just as a swipe does.
    OnDragPageChanged();
}

void UIWorldSelector::GoToPreviousPage() {
    _selector->GoToPreviousPage();
    OnDragPageChanged();
}

bool UIWorldSelector::IsAnimatingRewards() const {
    return _currentPage && _currentPage->IsAnimatingRewards();
}

void UIWorldSelector::OnFocusGained() {
    if (!_currentPage) return Log::Warning("Fail to call OnFocusGained on the current page");
    _currentPage->OnFocusGained();
}

void UIWorldSelector::OnFocusLost() {
    if (!_currentPage) return Log::Warning("Fail to call OnFocusLost on the current page");
    _currentPage->OnFocusLost();
}

void UIWorldSelector::OnStart() {
    if (!_worldConfigs) Init(App::Instance().GetPlayer().Configs());
    _currentPageIndex = 0;
    std::string pageName = Preferences::GetString(PageNameKey, WorldConfigs::DefaultWorldId);
    // A stored name of no world opens the first world, as a first run does.
    if (!_worldConfigs->Contains(pageName)) pageName = WorldConfigs::DefaultWorldId;
    _previousWorldButton->OnClick(this, &UIWorldSelector::GoToPreviousPage);
    _nextWorldButton->OnClick(this, &UIWorldSelector::GoToNextPage);
    for (const WorldConfig* row : _worldConfigs->GetConfigs()) {
        const WorldConfig& config = *row;
        WorldData* world = Worlds().GetWorldData(config.Id);
        // A world without player data gets no page, so a page's position is taken from _pages and
        // not from the config row.
        if (!world) continue;
        const Ref<UIWorldPageMiniMap> page = CreatePage(*world);
        // If several pages answer yes, the last one in config order is kept.
        if (page->IsNextWorldLocked()) _latestUnlockedPage = page;
        if (config.Id == pageName) {
            _currentPage = page;
            // CreatePage has just appended the page, so its index is the size less one: the third
            // page gets 2.
            _currentPageIndex = static_cast<int>(_pages.size()) - 1;
            Worlds().SetLastSelectedWorldId(config.Id);
        }
    }
    // The stored world may exist in the configs and still have no page; the first page then opens,
    // and the index is still 0 from above.
    if (!_currentPage && !_pages.empty()) _currentPage = _pages.front();
    if (!_currentPage) return;
    _lastWorldIdSeen = _currentPage->WorldId();
    // _currentPageIndex is already set here, so if the jump raises a page event for this index,
    // OnPageChanged ignores it and the page gets no enter call.
    _selector->JumpToPage(_currentPageIndex);
    _selector->StartingPage = _currentPageIndex;
    _selector->Horizontal = !_currentPage->IsUnlockable();
    App::Instance().GetMenuEvents().WorldSelectorReadyEvent.Raise();
    UpdateSelectorArrows();
}

Ref<UIWorldPageMiniMap> UIWorldSelector::CreatePage(WorldData& world) {
    Ref<UIWorldPageMiniMap> page = world.Config.Id == WorldConfigs::WorldIdVillage
                                       ? UIWorldPageVillage::Create(world, _selector->Content())
                                       : UIWorldPageMiniMap::Create(world, _selector->Content(), this);
    // The pager and _pages must grow together in the same order, because OnPageChanged uses the
    // pager's index to look up _pages.
    _selector->AddPage(page->GetNode());
    _pages.push_back(page);
    return page;
}

Ref<UIWorldPageMiniMap> UIWorldSelector::FindPage(const std::string& worldId) const {
    for (const Ref<UIWorldPageMiniMap>& page : _pages) {
        if (page->WorldId() == worldId) return page;
    }
    return {};
}

void UIWorldSelector::GoBackFrom(const WorldData& world) {
    // World indices serve as page indices here. If the next locked world has index 3, the pager
    // goes to page 2, whichever world was passed in; the passed world counts only when there is no
    // valid locked one.
    int target = world.Config.Index - 1;
    if (const WorldData* next = Worlds().GetNextLockedWorldData(); next && next->Config.IsValid()) {
        target = next->Config.Index - 1;
    }
    _selector->GoToPage(target);
}

void UIWorldSelector::UnlockWorld(WorldData& world, Vec3 buttonPosition) {
    Worlds().UnlockWorld(world, buttonPosition);
}

void UIWorldSelector::OnEnable() {
    const Tracked* life = WhileEnabled();
    _selector->PageChangedEvent.Subscribe(life, this, &UIWorldSelector::OnPageChanged);
    // Both events lead to the same handler; whichever comes second for a page finds the index
    // unchanged and does nothing.
    _selector->ChangeEndedEvent.Subscribe(life, this, &UIWorldSelector::OnPageChanged);
    _selector->SwipedEvent.Subscribe(life, this, &UIWorldSelector::OnDragPageChanged);
    // Worlds() reaches through the app to the player, so neither may be touched before it exists.
    // The pager's own events need neither.
    if (!App::IsCreated()) return;
    App::Instance().Events().MiniMapScrollRequestEvent.Subscribe(life, this, &UIWorldSelector::OnMiniMapScrollRequest);
    if (App::HasPlayer()) Worlds().Events.WorldUnlockedEvent.Subscribe(life, this, &UIWorldSelector::OnWorldUnlocked);
}

void UIWorldSelector::OnPageChanged(int pageIndex) {
    // Also drops an index outside _pages, such as one reported while no pages are built.
    if (pageIndex == _currentPageIndex || pageIndex < 0 || pageIndex >= static_cast<int>(_pages.size())) return;
    _currentPageIndex = pageIndex;
    if (_currentPage) _currentPage->OnPageExit();
    _currentPage = _pages[pageIndex];
    _currentPage->OnPageEnter();
    _selector->Horizontal = !_currentPage->IsUnlockable();
    const std::string worldId = _currentPage->WorldId();
    const bool isUnlocked = Worlds().IsWorldUnlocked(worldId);
    // Fades in only an unlocked world that differs from the one seen before, so coming back to the
    // same world doesn't replay it.
    if (isUnlocked && worldId != _lastWorldIdSeen && !_lastWorldIdSeen.empty()) _currentPage->FadeIn();
    _lastWorldIdSeen = worldId;
    // A locked world is not stored, so the next start doesn't open on it. It still becomes the
    // last selected world for this session's listeners.
    if (isUnlocked) Preferences::SetString(PageNameKey, worldId);
    Worlds().SetLastSelectedWorldId(worldId);
    WorldSelectedEvent.Raise(worldId);
    UpdateSelectorArrows();
}

void UIWorldSelector::OnDragPageChanged() {
    // A negative count means it must be read again. On a first run it goes from 0 to 1 to 2, and
    // the second change hides the arrows. After an unlock -1 is stored as well, so it goes to 0, 1
    // and 2, and the arrows last until the third change.
    if (_pageChangedCount < 0) _pageChangedCount = Preferences::GetInt(PageChangedCountKey, 0);
    ++_pageChangedCount;
    Preferences::SetInt(PageChangedCountKey, _pageChangedCount);
    UpdateSelectorArrows();
}

void UIWorldSelector::UpdateSelectorArrows() {
    if (_pageChangedCount == -1) _pageChangedCount = Preferences::GetInt(PageChangedCountKey, 0);
    if (!_currentPage) return;
    const WorldData* next = Worlds().GetNextLockedWorldData();
    // The arrows stay hidden until the next locked world has index 2 or more, and also when no
    // locked world is left.
    const bool moreWorlds = next && next->Config.Index > 1;
    const WorldData* current = Worlds().GetWorldData(_currentPage->WorldId());
    const bool hinted = _pageChangedCount < HideArrowOnPageChangedCount && moreWorlds && current;
    const auto show = [](const Ref<UIGameButton>& button, bool visible) {
        // Hidden arrows stay where they are, and can still be pressed.
        if (const Ref<Image> image = button->GetNode().Get<Image>())
            image->SetColor(Color{1, 1, 1, visible ? 1.0f : 0.0f});
    };
    show(_previousWorldButton, hinted && current->Config.Index > 0);
    show(_nextWorldButton, hinted && !current->Config.IsLastWorld);
}

void UIWorldSelector::OnWorldUnlocked(const std::string& worldId, Vec3) {
    // Memory and Preferences are both set to -1; otherwise the next read would bring the old count
    // back and the arrows would stay hidden.
    _pageChangedCount = -1;
    Preferences::SetInt(PageChangedCountKey, -1);
    if (const Ref<UIWorldPageMiniMap> page = FindPage(worldId)) {
        // The page that led to this world is told first, before _latestUnlockedPage moves on to
        // the new one.
        if (_latestUnlockedPage) _latestUnlockedPage->OnWorldUnlocked(worldId);
        _latestUnlockedPage = page;
        page->OnWorldUnlocked(worldId);
        const WorldConfig& next = _worldConfigs->GetNextWorld(worldId);
        // The world after this one may now have a different offer to show, so its page is
        // refreshed too.
        if (const Ref<UIWorldPageMiniMap> nextPage = next.IsValid() ? FindPage(next.Id) : nullptr) {
            nextPage->UpdateNextWorldPanel();
        }
        if (_currentPage) {
            _currentPage->FadeIn();
            _selector->Horizontal = !_currentPage->IsUnlockable();
            // OnPageChanged didn't store the name while this world was locked, so it is stored
            // now, without a page change.
            Preferences::SetString(PageNameKey, _currentPage->WorldId());
        }
    }
    UpdateSelectorArrows();
}

void UIWorldSelector::OnMiniMapScrollRequest(const std::string& worldId) {
    // A request that comes before Init, or names an unknown world, is ignored.
    const WorldConfig* world = _worldConfigs ? _worldConfigs->Get(worldId) : nullptr;
    if (!world) return;
    const int target = world->Index;
    if (target != _currentPageIndex) _selector->GoToPage(target);
}

}  // namespace pelrook
