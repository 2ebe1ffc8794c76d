// Picks the loading screen's next tip, going round the list and remembering its place between launches.
#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace pelrook {

class GameTipsManager : public Component {
public:
    static constexpr const char* PlayerPrefTipsKey = "GameTips";

    // Advances the stored place. A place past the end, left by a shorter list, gives the last tip.
    std::string GetNextGenericTip() const;
};

}  // namespace pelrook
