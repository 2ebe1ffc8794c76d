/*
 * Hands a sheet's rows, in order, to the table's own LoadLine, and tells tables which ids are too
 * empty to list.
 */
#include "common/config/Configs.h"

#include "common/config/CSVFile.h"

namespace pelrook {

void ConfigTable::LoadFromText(std::string_view text) {
    const CSVFile sheet(text);
    for (const CSVLine& line : sheet.Lines()) LoadLine(line);
}

bool ConfigTable::AcceptsId(std::string_view id) const {
    if (id.empty()) Log::Warning("{} failed to add a config with empty ID", ToString(_type));
    return !id.empty();
}

}  // namespace pelrook
