/*
 * Passes the engine's requests to the script object Module.pelrook through small EM_JS functions,
 * which decode each C string during the call, so the pointer need not outlive it. Most answers
 * return at once. The answer to a request to store comes later, through the exported
 * pelrook_stored, and is matched to its callback by order alone.
 */
#include "engine/platform/web/Page.h"

#include <emscripten.h>

#include <cstdlib>
#include <deque>
#include <memory>

#include "engine/platform/MainThread.h"
#include "engine/ui/InputField.h"

namespace pelrook::Page {
namespace {

// The field that the page's keyboard is up for.
Ref<InputField> keyboardField;

int shownFrames = 0;

// Those who wait for the browser to store the data folder, in the order asked.
std::deque<std::function<void(bool)>> persisting;

EM_JS(void, PersistOnPage, (), { Module.pelrook.persist(); });
EM_JS(void, KeepForGoodOnPage, (), { Module.pelrook.keepForGood(); });
EM_JS(void, ShowMessageOnPage, (const char* message), { Module.pelrook.showMessage(UTF8ToString(message)); });
EM_JS(void, ShowEndOnPage, (), { Module.pelrook.showEnd(); });
EM_JS(void, ShowKeyboardOnPage, (const char* text, bool isDigitsOnly),
      { Module.pelrook.showKeyboard(UTF8ToString(text), isDigitsOnly); });
EM_JS(void, HideKeyboardOnPage, (), { Module.pelrook.hideKeyboard(); });
// The body of TakeTypedOnPage uses this function of Emscripten's JavaScript library, and the
// linker does not look for such uses inside an EM_JS body. Declaring it here keeps it in the
// build.
EM_JS_DEPS(page, "$stringToNewUTF8");
EM_JS(char*, TakeTypedOnPage, (), { return stringToNewUTF8(Module.pelrook.takeTyped()); });
EM_JS(void, VibrateOnPage, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
EM_JS(int, HaveAllAssetsComeOnPage, (), { return Module.pelrook.haveAllAssetsCome() ? 1 : 0; });
EM_JS(void, WantAssetOnPage, (const char* path), { Module.pelrook.wantAsset(UTF8ToString(path)); });
EM_JS(void, ShowWaitingOnPage, (int isWaiting), { Module.pelrook.showWaitingForAssets(isWaiting != 0); });
EM_JS(void, MarkFirstFrameOnPage, (), {
    performance.mark('pelrook-first-frame');
    Module.pelrook.showGame();
});
EM_JS(double, ScriptHeapBytesOnPage, (), {
    if (globalThis.gc) gc();
    return performance.memory ? performance.memory.usedJSHeapSize : 0;
});

}  // namespace

void Persist(std::function<void(bool isStored)> answered) {
    // Queued before the page is asked, so that an answer finds its callback. An empty callback is
    // queued as well, since pelrook_stored counts requests and would otherwise hand answers to the
    // wrong callers.
    persisting.push_back(std::move(answered));
    PersistOnPage();
}

void KeepStorageForGood() {
    KeepForGoodOnPage();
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

void KeepKeyboard(const Ref<InputField>& field) {
    // Called every frame, so only a change of field goes on to the page. A move straight from one
    // field to another shows the keyboard again with the new text, without hiding it between.
    if (field == keyboardField) return;
    keyboardField = field;
    if (field) {
        ShowKeyboardOnPage(field->GetText().c_str(), field->Content == InputContent::Digits);
    } else {
        HideKeyboardOnPage();
    }
}

std::string TakeTyped() {
    // stringToNewUTF8 allocates with malloc, so the copy is ours to free, which happens once the
    // returned string is built.
    const std::unique_ptr<char, decltype(&free)> typed(TakeTypedOnPage(), &free);
    return typed ? typed.get() : "";
}

bool HaveAllAssetsCome() {
    return HaveAllAssetsComeOnPage() != 0;
}

void WantAsset(const std::string& path) {
    WantAssetOnPage(path.c_str());
}

void ShowWaitingForAssets(bool isWaiting) {
    ShowWaitingOnPage(isWaiting ? 1 : 0);
}

void MarkFirstFrame() {
    MarkFirstFrameOnPage();
}

void CountShownFrame() {
    ++shownFrames;
}

double ScriptHeapBytes() {
    return ScriptHeapBytesOnPage();
}

}  // namespace pelrook::Page

extern "C" EMSCRIPTEN_KEEPALIVE int pelrook_shown_frames() {
    return pelrook::Page::shownFrames;
}

// The page's answer to the next so many of the requests to store, whose callbacks wait for the next frame: the
// browser answers between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void pelrook_stored(int requests, int isStored) {
    using namespace pelrook;
    // With three callbacks waiting and requests at 2, the two oldest are answered and the third
    // stays. A count beyond the queue's length stops at its end.
    for (; requests > 0 && !Page::persisting.empty(); --requests) {
        auto answered = std::move(Page::persisting.front());
        Page::persisting.pop_front();
        if (answered) MainThread::Post({nullptr, [answered = std::move(answered), isStored] { answered(isStored); }});
    }
}
