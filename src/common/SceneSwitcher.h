// Changes scenes, and carries one text into the next.
#pragma once

#include <string>

#include "common/utils/ComponentSingleton.h"

namespace pelrook {

struct LoadSceneParameters {
    // Whoever reads it clears it.
    static inline std::string Data;
};

class SceneSwitcher : public ComponentSingleton<SceneSwitcher> {
public:
    void LoadScene(const std::string& name) { LoadSceneNoFade(name, ""); }

    // Kills every tween. The scene changes at the end of the frame.
    void LoadSceneNoFade(const std::string& name, std::string data);

protected:
    void Init() override;
    void OnDestroy() override { LoadSceneParameters::Data.clear(); }
};

}  // namespace pelrook
