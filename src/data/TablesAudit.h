// What a set of tables must hold: every row that the code names, every world's ten stages with waves on the board and
// quests that can be met, the loot kinds that the wallet credits, rewards that lead somewhere, and the rules of the
// content that the game would otherwise break in silence. The shipped tables keep every rule, as the tests show; a
// folder's, a cached or a published set that lacks what the game needs is refused.
#pragma once

#include <string>
#include <vector>

namespace pelrook {

class ConfigsData;
class GameConfigs;

namespace TablesAudit {

// What the game needs to boot and to play every stage: rows that the code or other rows name, stages with turns, waves
// and quests, numbers that it can count with. Every rule adds those of the content, which the game plays through, but
// not as it is meant to be played: a hero who dies of the revive's 5 hit points, a world that ends on no boss.
enum class Scope { WhatTheGameNeeds, EveryRule };

// Each names its sheet, its row and the reason, as "Level, row w00L03: no turns".
std::vector<std::string> Problems(const GameConfigs& configs, Scope scope);

// Those of the tables that the bundle makes, after those of its cells that hold what no table reads as a number: a
// formula that was never worked out, or a number that is not finite or beyond what the game counts with.
std::vector<std::string> Problems(const ConfigsData& bundle, Scope scope);

// What a folder's, a cached or a published bundle must be free of before the game runs on it.
std::vector<std::string> WhatStopsTheGame(const ConfigsData& bundle);

}  // namespace TablesAudit
}  // namespace pelrook
