// What the home screen asks of the row of world pages that it hosts. The pages' component on the pager's node
// implements it; without one, the home screen follows the world that the player selected last.
#pragma once

#include <string>

namespace pelrook {

class GameConfigs;

class IHomeWorldPager {
public:
    virtual ~IHomeWorldPager() = default;

    // Called once, as the home screen is made.
    virtual void Init(const GameConfigs& gameConfigs) = 0;

    virtual std::string SelectedWorldId() const = 0;
    virtual void GoToPageIndex(int pageIndex) = 0;

    // While a page flies its rewards, Play waits.
    virtual bool IsAnimatingRewards() const = 0;

    virtual void OnFocusGained() = 0;
    virtual void OnFocusLost() = 0;
};

}  // namespace pelrook
