// Announcements to all players or to one, with a link or a gift.
#pragma once

#include "common/config/Configs.h"

namespace pelrook {

struct SystemMessageConfig : Config<SystemMessageConfig> {
    bool Enabled = false;
    std::string Title;
    std::string Message;
    std::string Button;
    std::string URLiOS;
    std::string URLAndroid;

    // Empty for everybody.
    std::string PlayerId;

    std::string LootId;
    int LootAmount = 0;

    // A note for the operators; it does not end the message.
    std::string ExpirationDate;
};

class SystemMessageConfigs : public Configs<SystemMessageConfig> {
public:
    explicit SystemMessageConfigs(std::string_view sheet) : Configs(ConfigType::SystemMessages) { LoadFromText(sheet); }

private:
    void LoadLine(const CSVLine& line) override;
};

}  // namespace pelrook
