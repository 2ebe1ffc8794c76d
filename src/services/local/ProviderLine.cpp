/*
 * Posts an answer to the main thread and, while the setting reads Stall, posts it again instead of
 * running it.
 */
#include "services/local/ProviderLine.h"

#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"

namespace pelrook {

bool ProviderLine::Has(ProviderFault fault) const {
    // An unknown name counts as None.
    return EnumFromName<ProviderFault>(Settings::GetString(_settingKey)).value_or(ProviderFault::None) == fault;
}

void ProviderLine::Answer(const std::function<void()>& answer) {
    MainThread::Post({this, [this, answer] { Has(ProviderFault::Stall) ? Answer(answer) : answer(); }});
}

}  // namespace pelrook
