// A tab-separated sheet: a line of column names, then the rows. Nothing is quoted or trimmed, and a line may end in
// a carriage return and a line feed or in a line feed alone.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/utils/EnumUtils.h"

namespace pelrook {

// One row. An empty cell gives the fallback, and so does a missing column, with a warning. A cell that is no number
// reads as 0 and one that is no truth value as false, whatever the fallback.
class CSVLine {
public:
    using Columns = std::map<std::string, size_t, std::less<>>;

    CSVLine(std::shared_ptr<const Columns> columns, std::vector<std::string> cells)
        : _columns(std::move(columns)), _cells(std::move(cells)) {}

    std::string GetValue(std::string_view column) const;
    std::string GetString(std::string_view column, std::string_view fallback = "") const;
    float GetFloat(std::string_view column, float fallback = 0) const;
    bool GetBool(std::string_view column, bool fallback = false) const;

    // Read as a float, then rounded with halves to even.
    int GetInt(std::string_view column, int fallback = 0) const;

    template <NamedEnum E>
    E GetEnum(std::string_view column, E fallback) const {
        return EnumUtils::TryParse(GetString(column), fallback);
    }

    // Empty pieces are dropped, and so are those of a number list that are no number.
    std::vector<std::string> GetListString(std::string_view column, char separator = ',') const;
    std::vector<float> GetListFloat(std::string_view column) const;
    std::vector<int> GetListInt(std::string_view column) const;

private:
    std::string_view Cell(std::string_view column, std::string_view complaint) const;

    std::shared_ptr<const Columns> _columns;
    std::vector<std::string> _cells;
};

class CSVFile {
public:
    explicit CSVFile(std::string_view text);

    // False for an empty text.
    bool IsValid() const { return _isValid; }

    // Every line after the first is a row, blank ones included; a line feed at the end of the text starts none.
    const std::vector<CSVLine>& Lines() const { return _lines; }
    int EntriesCount() const { return static_cast<int>(_lines.size()); }

private:
    bool _isValid;
    std::vector<CSVLine> _lines;
};

// "true" or "false" in any letter case, with any white space around it.
std::optional<bool> ParseTruthValue(std::string_view text);

}  // namespace pelrook
