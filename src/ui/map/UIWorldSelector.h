// The home screen's row of world pages. It remembers the page shown last, and keeps the selected world in step with it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"
#include "ui/meta/home/IHomeWorldPager.h"

namespace pelrook {

class GameConfigs;
class Pager;
class UIGameButton;
class UIWorldPageMiniMap;
class WorldConfigs;
class WorldData;

// Its node has the Pager too; the piece "UI/Map/WorldSelector" holds both and the arrows. It belongs below the home
// screen, which calls Init before it starts, forwards its focus changes and implements IWorldMapHost; the selector
// builds its pages when it starts.
class UIWorldSelector : public Component, public IHomeWorldPager {
public:
    static constexpr const char* PageNameKey = "PageName";
    static constexpr const char* PageChangedCountKey = "WorldSelectorPageChangedCount";
    static constexpr int HideArrowOnPageChangedCount = 2;

    Event<const std::string& /*worldId*/> WorldSelectedEvent;

    void Init(const GameConfigs& gameConfigs) override;

    // Until the pages are built, the world that the player selected last.
    std::string SelectedWorldId() const override;
    int CurrentPageIndex() const { return _currentPageIndex; }

    void GoToPageIndex(int pageIndex) override;
    void GoToNextPage();
    void GoToPreviousPage();

    bool IsAnimatingRewards() const override;

    void OnFocusGained() override;
    void OnFocusLost() override;

    // The two actions of a locked page's offer: back to the world before the one that can be unlocked, and unlocking.
    void GoBackFrom(const WorldData& world);
    void UnlockWorld(WorldData& world, Vec3 buttonPosition);

protected:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnStart() override;

private:
    Ref<UIWorldPageMiniMap> CreatePage(WorldData& world);
    Ref<UIWorldPageMiniMap> FindPage(const std::string& worldId) const;
    void UpdateSelectorArrows();

    void OnPageChanged(int pageIndex);
    void OnDragPageChanged();
    void OnWorldUnlocked(const std::string& worldId, Vec3 fxPosition);
    void OnMiniMapScrollRequest(const std::string& worldId);

    Ref<Pager> _selector;
    Ref<UIGameButton> _previousWorldButton;
    Ref<UIGameButton> _nextWorldButton;

    const WorldConfigs* _worldConfigs = nullptr;
    std::vector<Ref<UIWorldPageMiniMap>> _pages;
    Ref<UIWorldPageMiniMap> _currentPage;
    Ref<UIWorldPageMiniMap> _latestUnlockedPage;
    int _currentPageIndex = 0;
    std::string _lastWorldIdSeen;
    int _pageChangedCount = -1;
};

}  // namespace pelrook
