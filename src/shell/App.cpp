/*
 * Hands out the application root, which must exist by then.
 */
#include "shell/App.h"

namespace pelrook {

App& App::Instance() {
    return *_instance;
}

float App::SoundVolume() {
    return 0;
}
float App::MusicVolume() {
    return 0;
}

}  // namespace pelrook
