// What the game needs of those who receive its reports. Their failures never reach the game.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace pelrook {

using AnalyticsParameters = std::map<std::string, std::variant<std::string, int, float>>;

PELROOK_ENUM(ResourceFlow, source, sink);
PELROOK_ENUM(ProgressionStatus, start, complete, fail);

class IAnalyticsClient : public Tracked {
public:
    // Free-form events.
    virtual void CustomEvent(const std::string& name, const std::optional<AnalyticsParameters>& parameters) = 0;

    // Events in the shapes that game statistics use.
    virtual void Initialize(const std::string& build, const std::vector<std::string>& currencies,
                            const std::vector<std::string>& itemTypes) = 0;
    virtual void ResourceEvent(ResourceFlow flow, const std::string& currency, int amount, const std::string& itemType,
                               const std::string& itemId) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& first, const std::string& second) = 0;
    virtual void DesignEvent(const std::string& name, std::optional<float> value) = 0;

    virtual void SetCrashMetadata(const std::string& key, const std::string& value) = 0;
};

}  // namespace pelrook
