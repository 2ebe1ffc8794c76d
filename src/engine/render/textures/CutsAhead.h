// Cuts pictures on threads of their own before any frame shows them: the first screen's while the window opens, which
// would otherwise leave its first frame waiting for the largest of them. A cut made ahead holds every level of its
// picture, and the frame that meets the picture writes from it the levels that its drawing needs into the rooms that
// it took: where each picture lands, and what it holds, are as if that frame had cut it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/textures/Atlas.h"

namespace pelrook::CutsAhead {

// Finds the pictures and cuts them side by side, all on other threads; where there are none, it does nothing. The
// sprites must outlive the cuts. Until Forget, a second call does nothing.
void Begin(std::function<std::vector<const Sprite*>()> find);

// Begins reading the assets' index, if that has not begun, and then cuts what the scene's template shows where it
// starts: for a scene that opens before its window does.
void BeginScene(const std::string& scene);

// The sprite's cut made ahead, once, waiting for it while it is being cut. None for a sprite that was not found, was
// taken already or could not be read: the frame cuts that one itself, and so reports it.
std::optional<Atlas::Cut> Take(const Sprite& sprite);

// Waits for the cutting to end, and lets go of the cuts that no frame took. Between frames, never beside a Take.
void Forget();

}  // namespace pelrook::CutsAhead
