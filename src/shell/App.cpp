#include "shell/App.h"

namespace pelrook {

App& App::Instance() {
    return *_instance;
}

}  // namespace pelrook
