// What stands behind each outside service at present. An empty handle is a service that is unavailable.
#pragma once

#include "engine/core/Ref.h"

namespace pelrook {

class IAdsClient;
class IAnalyticsClient;
class IBackendClient;
class IGamesClient;

namespace Providers {

inline Ref<IGamesClient> Games;
inline Ref<IBackendClient> Backend;
inline Ref<IAdsClient> Ads;
inline Ref<IAnalyticsClient> Analytics;

}  // namespace Providers
}  // namespace pelrook
