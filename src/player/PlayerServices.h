// What the player needs of the online and platform services, which live on a higher floor and implement these.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace pelrook {

class ICloudFront {
public:
    virtual ~ICloudFront() = default;

    // Returns at once; the local save is the one that counts.
    virtual void SaveGame(const std::string& json, float totalPlaytime) = 0;

    // Empty until the player has signed in to the backend on this device.
    virtual std::string GetBackendId() const = 0;
};

class IGamesService {
public:
    // Raised after every successful sign-in.
    Event<> LoginEvent;

    virtual ~IGamesService() = default;
    virtual bool IsLoggedIn() const = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent, Callback<bool> onDone) = 0;
};

// Languages go by their English names.
class ILocalization {
public:
    virtual ~ILocalization() = default;
    virtual bool HasLanguage(const std::string& language) const = 0;
    virtual void SetCurrentLanguage(const std::string& language) = 0;
};

// Each provider outlives the player. A null one is a service that is unavailable.
struct PlayerServices {
    ICloudFront* Cloud = nullptr;
    IGamesService* GamesService = nullptr;
    ILocalization* Localization = nullptr;
};

}  // namespace pelrook
