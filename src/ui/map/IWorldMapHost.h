// What the world map asks of the screen that hosts its pager, the home screen: its bottom menu, and the way on to a
// world that can be unlocked. The map finds it in the scene; without one, a page stands alone and asks nothing.
#pragma once

#include <string>

#include "engine/scene/InterfaceRef.h"

namespace pelrook {

class IWorldMapHost {
public:
    virtual ~IWorldMapHost() = default;

    // The bar of Heroes, Weapons, Stats and Shop, with Play.
    virtual void ShowBottomMenu() = 0;
    virtual void HideBottomMenu() = 0;

    // The next world can be unlocked now: the host goes to its page a moment later.
    virtual void OnNextWorldBecomingUnlockable() = 0;

    // Play, as the home screen's button does.
    virtual void Play() = 0;

    // The hero's details for a world that has one, and the heroes screen for one that has none.
    virtual void ShowHeroDetails(const std::string& worldId) = 0;
    virtual void ShowHeroSelection(const std::string& worldId) = 0;
};

inline InterfaceRef<IWorldMapHost> FindWorldMapHost() {
    return InterfaceRef<IWorldMapHost>::FindInScene();
}

}  // namespace pelrook
