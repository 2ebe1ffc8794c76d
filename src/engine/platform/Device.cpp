/*
 * Answers questions about the machine and passes the game's requests on to SDL, the window or the
 * browser's page. The functions that act on the device first look at Window::Current(): without a
 * window they record the request in the shared `requests` instead. Requests() shows that record
 * and Reset() empties it. Clipboard() reads the recorded text back, so copying and pasting work
 * without a window too.
 */
#include "engine/platform/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/platform/Window.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/Page.h"
#endif

namespace pelrook::Device {
namespace {

DeviceRequests requests;

// A file that is missing, unreadable or blank after trimming is passed over for the next in the
// list.
std::string FirstText(std::initializer_list<const char*> files) {
    for (const char* file : files) {
        std::string text(Trim(Files::Read(file).value_or("")));
        if (!text.empty()) return text;
    }
    return {};
}

utsname System() {
    // Zeroed first, so that a failing uname leaves empty texts.
    utsname system{};
    uname(&system);
    return system;
}

}  // namespace

std::string ApplicationVersion() {
    return PELROOK_VERSION;
}

std::string Model() {
    const std::string product = FirstText({"/sys/class/dmi/id/product_name"});
    // Without a product name, a machine of "x86_64" gives "x86_64 computer".
    return product.empty() ? fmt::format("{} computer", System().machine) : product;
}

std::string OperatingSystem() {
    const utsname system = System();
    return fmt::format("{} {}", system.sysname, system.release);
}

std::string Language() {
    static constexpr std::pair<std::string_view, const char*> Names[] = {
        {"de", "German"}, {"es", "Spanish"},    {"fr", "French"},  {"it", "Italian"}, {"ja", "Japanese"},
        {"ko", "Korean"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"zh", "Chinese"}};
    // Runs without a window give the same results on every machine.
    if (!Window::Current()) return "English";
    // SDL gives one allocation holding the whole list, so a single SDL_free releases it. Only the
    // first locale, the most preferred, is compared: "nl" before "fr" gives "English".
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locale(SDL_GetPreferredLocales(), &SDL_free);
    for (const auto& [code, name] : Names) {
        if (locale && locale->language && locale->language == code) return name;
    }
    return "English";
}

std::string MachineId() {
    return FirstText({"/etc/machine-id", "/var/lib/dbus/machine-id"});
}

std::string Clipboard() {
    if (!Window::Current()) return requests.Clipboard;
    // The text belongs to the caller; the returned string is copied from it before it is freed.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text) {
    if (!Window::Current()) {
        requests.Clipboard = text;
    } else if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Cannot copy to the clipboard: {}", SDL_GetError());
    }
}

bool OpenLink(const std::string& address) {
    const std::string lower = ToLower(address);
    if (!lower.starts_with("http://") && !lower.starts_with("https://") && !lower.starts_with("mailto:")) {
        Log::Warning("The link \"{}\" is not opened: it is no web or mail address", address);
        return false;
    }
    if (!Window::Current()) {
        requests.Links.push_back(address);
    } else if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Cannot open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
}

void Vibrate(Haptic haptic) {
    if (!Window::Current()) return requests.Haptics.push_back(haptic);
#ifdef __EMSCRIPTEN__
    Page::Vibrate(haptic == Haptic::Selection ? 10 : 20);
#endif
}

void RequestFullScreen(bool fullScreen) {
    if (Window* window = Window::Current()) {
        window->RequestFullScreen(fullScreen);
    } else {
        requests.IsFullScreen = fullScreen;
    }
}

void KeepDataForGood() {
    if (!Window::Current()) {
        requests.IsDataKeptForGood = true;
        return;
    }
#ifdef __EMSCRIPTEN__
    Page::KeepStorageForGood();
#endif
}

void TellPlayer(const std::string& message) {
    Log::Warning("{}", message);
    if (Window* window = Window::Current()) {
        window->ShowMessage(message);
    } else {
        requests.Messages.push_back(message);
    }
}

// Refers to the live record: later requests show in it, and Reset empties it.
const DeviceRequests& Requests() {
    return requests;
}

void Reset() {
    requests = {};
}

}  // namespace pelrook::Device
