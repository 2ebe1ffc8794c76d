// What the desktop's and the browser's web requests share.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/Http.h"

namespace pelrook::Http {

// The answer to an address that is not a web address, which is never sent; none for a web address.
std::optional<HttpResponse> RefusedAddress(const std::string& address);

}  // namespace pelrook::Http
