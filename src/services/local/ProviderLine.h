// How a local provider answers: on a later frame, and as badly as the setting "Faults.<provider>" asks.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace pelrook {

PELROOK_ENUM(ProviderFault, None, Fail, Stall, Garbage);

class ProviderLine : public Tracked {
public:
    explicit ProviderLine(const std::string& provider) : _settingKey("Faults." + provider) {}

    bool Has(ProviderFault fault) const;

    // Answers keep their order. A stall holds them back until it is lifted.
    void Answer(const std::function<void()>& answer);

private:
    std::string _settingKey;
};

}  // namespace pelrook
