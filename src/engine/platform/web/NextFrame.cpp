#include "engine/platform/web/NextFrame.h"

#include <emscripten.h>

namespace pelrook::Page {
namespace {

// The call into the game waits here as a promise, which lets the browser run the page until the frame comes.
// clang-format off
EM_ASYNC_JS(void, AwaitAnimationFrame, (), {
    await new Promise((resolve) => requestAnimationFrame(resolve));
});
// clang-format on

}  // namespace

void AwaitNextFrame() {
    AwaitAnimationFrame();
}

}  // namespace pelrook::Page
