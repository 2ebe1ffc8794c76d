/*
 * Copies one line of the sheet into the message with that line's id, so a later line with the same
 * id overwrites the earlier one; the expiration date stays plain text that is not parsed here.
 */
#include "data/SystemMessageConfigs.h"

#include "common/config/CSVFile.h"

namespace pelrook {

void SystemMessageConfigs::LoadLine(const CSVLine& line) {
    SystemMessageConfig& message = FindOrAdd(line.GetString("Id"));
    message.Enabled = line.GetBool("Enabled");
    message.Title = line.GetString("Title");
    message.Message = line.GetString("Message");
    message.Button = line.GetString("Button");
    message.URLiOS = line.GetString("URLiOS");
    message.URLAndroid = line.GetString("URLAndroid");
    message.PlayerId = line.GetString("PlayerId");
    message.LootId = line.GetString("LootId");
    message.LootAmount = line.GetInt("LootAmount");
    message.ExpirationDate = line.GetString("ExpirationDate");
}

}  // namespace pelrook
