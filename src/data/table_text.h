#pragma once
#include "platform/sjis.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The data tables are plain Shift-JIS text: one row per line, the row number
// being the line number (an empty line keeps its number and defines nothing),
// fields split at every comma with no quoting and nothing trimmed.

// The file's text, at most limit - 1 bytes (the reader's buffer keeps a
// terminating zero), cut at its first zero byte. Empty when the file is missing.
std::string readTableText(std::string_view gamePath, std::size_t limit);

// Calls row(n, line) for every non-empty line n below maxRows.
void forEachTableLine(std::string_view text, int maxRows, const std::function<void(int, std::string_view)>& row);

std::vector<std::string_view> splitFields(std::string_view line);

// Calls row(n, fields) for every non-empty line n below maxRows, its fields
// split at the commas. The monster and skill tables drop every carriage
// return first; the item and ability tables keep them in the last field.
enum class CarriageReturns { Drop, Keep };
void forEachTableRow(std::string_view text, int maxRows, CarriageReturns crs,
                     const std::function<void(int, const std::vector<std::string_view>&)>& row);

// The field, or an empty one when the line is short of it.
inline std::string_view fieldAt(const std::vector<std::string_view>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string_view();
}

// Leading blanks, an optional sign, then digits up to the first non-digit; no digits reads 0.
int readTableNumber(std::string_view field);

} // namespace vesk
