/*
 * Builds the typed tables from one bundle, handing each its sheet's text and, where needed, an
 * earlier table.
 */
#include "data/GameConfigs.h"

#include "common/config/ConfigsData.h"

namespace pelrook {

// Members initialise in the order the class declares them, whatever the order here. Worlds,
// CardUpgrade and NPC take no sheet.
GameConfigs::GameConfigs(const ConfigsData& bundle)
    : Version(bundle.Version),
      App(bundle.Text(ConfigType::App)),
      Rewards(bundle.Text(ConfigType::Reward)),
      Monsters(bundle.Text(ConfigType::Monster), Rewards),
      Chests(Rewards),
      Heroes(bundle.Text(ConfigType::Hero), App),
      Weapons(bundle.Text(ConfigType::Weapon)),
      Levels(bundle.Text(ConfigType::Level)),
      Loots(bundle.Text(ConfigType::Loot)),
      Quests(bundle.Text(ConfigType::Quest)),
      SystemMessages(bundle.Text(ConfigType::SystemMessages)),
      Powers(bundle.Text(ConfigType::Power)) {}

}  // namespace pelrook
