/*
 * Stores the text for the next scene, kills the tweens, then requests the load; its own node
 * outlives the change.
 */
#include "common/SceneSwitcher.h"

#include "engine/scene/Scenes.h"
#include "engine/tween/Tweens.h"

namespace pelrook {

void SceneSwitcher::LoadSceneNoFade(const std::string& name, std::string data) {
    LoadSceneParameters::Data = std::move(data);
    Tweens::KillAll();
    Scenes::Load(name);
}

void SceneSwitcher::Init() {
    Scenes::KeepAcrossScenes(GetNode());
}

}  // namespace pelrook
