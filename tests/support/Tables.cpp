/*
 * Builds table text and configs from the shipped sheets and a test's replacements.
 */
#include "support/Tables.h"

#include "common/utils/CollectionUtils.h"
#include "common/utils/StringUtils.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"

namespace pelrook {

std::string Sheet(const std::vector<std::string>& lines) {
    return ReplaceAll(StringUtils::Join(lines, "\n"), "|", "\t");
}

std::string FullSheet(ConfigType type, std::vector<std::string> lines) {
    const std::string shippedHeader = Split(MakeBundle().Text(type), '\n').front();
    std::vector<std::string> columns = Split(lines.at(0), '|');
    CollectionUtils::AddRange(columns, Split(shippedHeader, '\t'));
    // The test's own columns stay in front, so its short rows still line up with them.
    lines[0] = StringUtils::Join(columns, "|");
    return Sheet(lines);
}

std::string AppSheetWith(const std::vector<std::string>& lines) {
    std::string text(MakeBundle().Text(ConfigType::App));
    // Without this break, the first added line would run on from the last shipped one.
    if (!text.ends_with('\n')) text += '\n';
    return text + Sheet(lines);
}

ConfigsData MakeBundle(const Sheets& replacements) {
    // Read and parsed once per process; each call changes its own copy, so one test's replacements
    // never reach the next.
    static const ConfigsData shipped =
        ConfigsData::FromJson(Files::Read(Resources::Load<DataFile>("Configs/configsMaster")->File).value()).value();
    ConfigsData bundle = shipped;
    for (const auto& [type, text] : replacements) bundle.SetData(type, text);
    return bundle;
}

std::shared_ptr<GameConfigs> MakeConfigs(const Sheets& replacements) {
    return std::make_shared<GameConfigs>(MakeBundle(replacements));
}

}  // namespace pelrook
