/*
 * Turns a table file into rows. The file is read up to a byte limit and cut at its first zero
 * byte. The text is walked line by line, with line numbers counted from 0, and each line is split
 * at its commas. Numbers are parsed with saturation at the int limits.
 */
#include "data/table_text.h"

#include "platform/files.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vesk {

std::string readTableText(std::string_view gamePath, std::size_t limit) {
    // A limit of 0 returns early, so limit - 1 cannot wrap round.
    if (limit == 0) return {};
    auto data = files::readAll(gamePath, limit - 1);
    if (!data) return {};
    std::string text(reinterpret_cast<const char*>(data->data()), data->size());
    if (auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    return text;
}

void forEachTableLine(std::string_view text, int maxRows, const std::function<void(int, std::string_view)>& row) {
    int n = 0;
    for (;;) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The row limit is checked before the callback, and empty lines still advance n, so row
        // numbers always equal line numbers.
        if (n >= maxRows) return;
        if (!line.empty()) row(n, line);
        // A last line with no newline is still delivered.
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
        ++n;
    }
}

// Gives at least one field: an empty line yields one empty field, and "a,,b" yields three fields,
// the middle one empty.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        auto comma = line.find(',');
        fields.push_back(line.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        line.remove_prefix(comma + 1);
    }
}

void forEachTableRow(std::string_view text, int maxRows, CarriageReturns crs,
                     const std::function<void(int, const std::vector<std::string_view>&)>& row) {
    // The lines of Drop mode point into kept, so the fields stay valid only for the duration of
    // the row call.
    std::string kept;
    forEachTableLine(text, maxRows, [&](int n, std::string_view line) {
        if (crs == CarriageReturns::Drop) {
            kept.assign(line);
            kept.erase(std::remove(kept.begin(), kept.end(), '\r'), kept.end());
            line = kept;
        }
        row(n, splitFields(line));
    });
}

int readTableNumber(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    long long value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        // The value is held at INT_MAX + 1 so that a negated value can still reach INT_MIN:
        // "99999999999" reads INT_MAX and "-99999999999" reads INT_MIN.
        if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1; // saturates below
    }
    value = negative ? -value : value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace vesk
