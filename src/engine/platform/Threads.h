// Whether the engine may hand work to threads of its own. A browser's page has one thread, so there the work that
// threads do elsewhere is done in the frames, in small steps.
#pragma once

#include <future>

namespace pelrook::Threads {

#ifdef __EMSCRIPTEN__
inline constexpr bool AreAvailable = false;
#else
inline constexpr bool AreAvailable = true;
#endif

// For std::async: on a thread of its own where there are threads, and otherwise by the first to wait for the result.
inline constexpr std::launch Launch = AreAvailable ? std::launch::async : std::launch::deferred;

}  // namespace pelrook::Threads
