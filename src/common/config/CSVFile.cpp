/*
 * Splits a tab-separated text into rows once, and turns cells into typed values only when they are
 * asked for. The constructor builds one map from column name to index, which all the rows share.
 * Every getter goes through Cell, which finds the text or gives an empty view, and the number
 * getters then go through ParseNumber. GetInt and GetListInt round what their float counterparts
 * return.
 */
#include "common/config/CSVFile.h"

#include <limits>

#include "common/utils/StringUtils.h"
#include "engine/core/Math.h"

namespace pelrook {
namespace {

// Unlike ParseFloat, this takes the words for values that are not finite, and numbers beyond a float's range.
std::optional<float> ParseNumber(std::string_view text) {
    using Limits = std::numeric_limits<float>;
    if (const auto finite = ParseFloat(text)) return finite;

    // These words must match in letter case too.
    text = Trim(text);
    if (text == "Infinity") return Limits::infinity();
    if (text == "-Infinity") return -Limits::infinity();
    if (text == "NaN") return Limits::quiet_NaN();

    // FromChars is given no leading plus, but "+-5" keeps its own, so that it is refused rather
    // than read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    double wide = 0;
    const char* end = text.data() + text.size();
    // A double has room for numbers such as 1e39 that a float has not. Text left over after the
    // number makes the whole cell no number.
    const auto [stop, error] = FromChars(text.data(), end, wide);
    if (error != std::errc() || stop != end || !std::isfinite(wide)) return std::nullopt;
    return static_cast<float>(wide);
}

}  // namespace

std::optional<bool> ParseTruthValue(std::string_view text) {
    if (EqualsIgnoringCase(Trim(text), "true")) return true;
    if (EqualsIgnoringCase(Trim(text), "false")) return false;
    return std::nullopt;
}

// The view points into this row's cells, so it must not outlive the row. A row with fewer cells
// than the header has columns reads as empty there, without the warning that an unknown column
// gets.
std::string_view CSVLine::Cell(std::string_view column, std::string_view complaint) const {
    const auto found = _columns->find(column);
    if (found == _columns->end()) {
        Log::Warning("{}{}", complaint, column);
        return {};
    }
    return found->second < _cells.size() ? _cells[found->second] : std::string_view();
}

std::string CSVLine::GetValue(std::string_view column) const {
    return std::string(Cell(column, "CSVLine.GetValue failed to found entry for key "));
}

std::string CSVLine::GetString(std::string_view column, std::string_view fallback) const {
    const std::string_view cell = Cell(column, "CSVReader.GetString() can't find header : ");
    return std::string(cell.empty() ? fallback : cell);
}

float CSVLine::GetFloat(std::string_view column, float fallback) const {
    const std::string_view cell = Cell(column, "CSVReader.GetFloat() can't find header : ");
    return cell.empty() ? fallback : ParseNumber(cell).value_or(0);
}

// Passing through a float keeps whole numbers exact only up to 16777216, the fallback included. A
// cell of 2.5 gives 2, and 3.5 gives 4.
int CSVLine::GetInt(std::string_view column, int fallback) const {
    return RoundToInt(GetFloat(column, static_cast<float>(fallback)));
}

bool CSVLine::GetBool(std::string_view column, bool fallback) const {
    const std::string_view cell = Cell(column, "CSVReader.GetBool() can't find header : ");
    // Only a truly empty cell takes the fallback. A single space is no truth value, so it gives
    // false with a warning even when the fallback is true.
    if (cell.empty()) return fallback;
    const std::optional<bool> value = ParseTruthValue(cell);
    if (!value) Log::Warning("CSVReader.GetBool() unexpected type. val = {}", cell);
    return value.value_or(false);
}

std::vector<std::string> CSVLine::GetListString(std::string_view column, char separator) const {
    return StringUtils::SplitList(Cell(column, "CSVReader.GetListString() can't find header : "), separator);
}

// Dropped pieces close the gap: "1,,x,2.5" gives 1 and 2.5, so an index in the result need not be
// the piece's place in the cell.
std::vector<float> CSVLine::GetListFloat(std::string_view column) const {
    std::vector<float> numbers;
    for (const std::string& piece : Split(Cell(column, "CSVReader.GetListFloat() can't find header : "), ',')) {
        if (const auto number = ParseNumber(piece)) numbers.push_back(*number);
    }
    return numbers;
}

std::vector<int> CSVLine::GetListInt(std::string_view column) const {
    std::vector<int> numbers;
    for (const float number : GetListFloat(column)) numbers.push_back(RoundToInt(number));
    return numbers;
}

CSVFile::CSVFile(std::string_view text) : _isValid(!text.empty()) {
    if (!_isValid) {
        Log::Warning("CSVFile Parse failed. data is null or empty");
        return;
    }
    std::string plain(text);
    // Every carriage return goes, not just those at line ends, as otherwise the last column's name
    // and cells would carry one.
    std::erase(plain, '\r');
    // A last line feed ends the last row, as a published sheet's does, and starts no blank one.
    if (plain.ends_with('\n')) plain.pop_back();
    const std::vector<std::string> lines = Split(plain, '\n');

    // A name given twice stands for its later column.
    const auto columns = std::make_shared<CSVLine::Columns>();
    // With the names Id, Name, Id, the map holds Id at 2 and Name at 1. The index still counts the
    // repeated column, which keeps the later ones in step with their cells.
    size_t index = 0;
    for (const std::string& name : Split(lines.front(), '\t')) (*columns)[name] = index++;

    for (size_t i = 1; i < lines.size(); ++i) _lines.emplace_back(columns, Split(lines[i], '\t'));
}

}  // namespace pelrook
