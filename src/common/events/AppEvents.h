// The hub of what concerns the whole application. App owns it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace pelrook {

class Reward;
struct StoreProduct;

struct AppEvents {
    Event<> AppPausedEvent;
    Event<> AppResumedEvent;
    Event<const std::string& /*failure*/> InAppPurchaseFailedEvent;
    Event<const std::shared_ptr<Reward>&, const StoreProduct&> InAppPurchaseDoneEvent;
    Event<const std::string& /*storyId*/> StoryCompletedEvent;
    Event<> FreeReviveTriggeredEvent;
    Event<> PrivacyAcceptedEvent;
    Event<const std::string& /*worldId*/> MiniMapScrollRequestEvent;
};

}  // namespace pelrook
