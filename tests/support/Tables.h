// The game's tables for a test: the shipped sheets, some of them replaced by the test's own.
//
//   const auto configs = MakeConfigs({{ConfigType::App, Sheet({"Key|Value", "HeroHPIncrement|8"})}});
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/config/ConfigsData.h"
#include "data/GameConfigs.h"

namespace pelrook {

using Sheets = std::map<ConfigType, std::string>;

// The text of a sheet with these lines, in which "|" stands for a tab.
std::string Sheet(const std::vector<std::string>& lines);

// The same, with the shipped sheet's other columns added and left empty, so that no column is reported missing.
std::string FullSheet(ConfigType type, std::vector<std::string> lines);

// The shipped App sheet with these "Key|Value" lines after its own, which they override.
std::string AppSheetWith(const std::vector<std::string>& lines);

ConfigsData MakeBundle(const Sheets& replacements = {});
std::shared_ptr<GameConfigs> MakeConfigs(const Sheets& replacements = {});

}  // namespace pelrook
