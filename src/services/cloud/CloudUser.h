// The backend's user, as this device remembers them.
#pragma once

#include <string>

namespace pelrook {

struct CloudUser {
    std::string BackendId;
};

}  // namespace pelrook
