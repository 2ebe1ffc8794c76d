#include "engine/platform/web/Page.h"

#include <emscripten.h>

namespace pelrook::Page {
namespace {

EM_JS(void, PersistOnPage, (), { Module.pelrook.persist(); });
EM_JS(void, ShowMessageOnPage, (const char* message), { Module.pelrook.showMessage(UTF8ToString(message)); });
EM_JS(void, ShowEndOnPage, (), { Module.pelrook.showEnd(); });
EM_JS(void, VibrateOnPage, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

void Persist() {
    PersistOnPage();
}

void ShowMessage(const std::string& message) {
    ShowMessageOnPage(message.c_str());
}

void ShowEnd() {
    ShowEndOnPage();
}

void Vibrate(int milliseconds) {
    VibrateOnPage(milliseconds);
}

}  // namespace pelrook::Page
