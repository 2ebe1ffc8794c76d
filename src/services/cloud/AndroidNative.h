// The device's identity towards the backend. Only a digest of it ever leaves here.
#pragma once

#include <string>
#include <string_view>

namespace pelrook::AndroidNative {

// A machine without an id of its own gets one that is drawn once and kept in the data folder. Empty if even that fails.
std::string GetDeviceId(const std::string& machineId);

// 32 lower-case hexadecimal digits; empty for an empty input.
std::string GetMd5Hash(std::string_view input);

}  // namespace pelrook::AndroidNative
