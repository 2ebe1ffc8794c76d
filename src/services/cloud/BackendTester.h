// A developer's check of the backend, for a scene of its own: it calls the backend's functions and writes and reads
// the profile's record directly, logging every answer.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "services/cloud/BackendAPI.h"

namespace pelrook {

class BackendTester : public Component {
public:
    // After a login of its own: keeps the ids, then asks for the backend's time and posts a score of 100.
    void OnLoginSucceeded(const GuestLogin& login);

    // The profile given as the record "profile", whatever its size, then reads it back.
    void UpdateUserData(const std::string& json);
    void LoadUserData();

private:
    static void OnFailed(const BackendError& error);
};

}  // namespace pelrook
