// The page's next animation frame, for code that plays frame by frame in one long call, as the driver does.
#pragma once

namespace pelrook::Page {

// Returns at the page's next animation frame, the page having shown what was drawn and done its own work meanwhile.
// Only a build whose calls into the game can be suspended links it (see cmake/Web.cmake): the driver's page.
void AwaitNextFrame();

}  // namespace pelrook::Page
