// The window and the asset folder, as far as the readers' code names them. No reader opens either: the boot's built-in
// tables and the player's messages are the rest of the game's business.
#include "engine/platform/Window.h"
#include "engine/resources/Resources.h"

namespace pelrook {

Window* Window::Current() {
    return nullptr;
}

void Window::RequestFullScreen(bool) {}

void Window::ShowMessage(const std::string&) {}

template <>
const DataFile* Resources::Load(std::string_view) {
    return nullptr;
}

std::filesystem::path Resources::Folder() {
    return {};
}

}  // namespace pelrook
