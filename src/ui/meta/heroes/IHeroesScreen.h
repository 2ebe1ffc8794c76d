// What the home screen and the world map ask of the heroes page, which they find by its template. Without a world the
// details send a hero to a world of the player's choice; with one they give it to that world.
#pragma once

#include <string>

namespace pelrook {

class IHeroesScreen {
public:
    virtual ~IHeroesScreen() = default;

    // Before every Show; an empty world is none.
    virtual void Init(const std::string& worldId) = 0;

    // The details of that hero by themselves, as the map shows them.
    virtual void ShowHeroDetails(const std::string& heroId, const std::string& worldId) = 0;
};

// What the heroes page asks of the worlds list, found by this template: to give the hero to the world that the player
// picks there.
class IWorldsScreen {
public:
    static constexpr const char* Template = "UI/UIWorldsPanel";

    virtual ~IWorldsScreen() = default;

    virtual void Init(const std::string& heroId) = 0;
};

}  // namespace pelrook
