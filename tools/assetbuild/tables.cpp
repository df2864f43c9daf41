// The four CSV tables. They are written in content/tables/ as UTF-8 and become the Shift-JIS files
// the game reads, after the checks that keep every line inside the game's fixed tables. Whether a
// name or kind in them means anything is not checked here.
#include "build_error.h"
#include "cp932.h"
#include "families.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct TableRule {
    const char* name;
    int fields;           // in every non-empty line
    int maxLines;         // the rows of the game's table; line n fills row n
    std::size_t maxBytes; // the game reads the file into a zero-filled buffer one byte larger
};

constexpr TableRule kTables[] = {
    {"enemy", 23, 256, 255998},
    {"skill", 3, 256, 255998},
    {"item", 10, 1024, 65535},
    {"ability", 3, 512, 65535},
};

// Past this many, more faults would only bury the first ones.
constexpr std::size_t kShownFaults = 40;

std::filesystem::path sourceOf(const std::filesystem::path& content, const TableRule& rule) {
    return content / "tables" / (std::string(rule.name) + ".csv");
}

class Faults {
public:
    void add(const std::filesystem::path& file, int line, const std::string& reason) {
        // Built piece by piece: GCC 12 mistakes the one-expression form for an overlapping copy.
        std::string text = file.string();
        if (line > 0) {
            text += ':';
            text += std::to_string(line);
        }
        text += ": ";
        text += reason;
        all_.push_back({line, std::move(text)});
    }
    // Puts the faults found since `start` (one file's) in the order of their lines.
    void sortFrom(std::size_t start) {
        std::stable_sort(all_.begin() + static_cast<std::ptrdiff_t>(start), all_.end(),
                         [](const Fault& a, const Fault& b) { return a.line < b.line; });
    }
    std::size_t size() const { return all_.size(); }
    bool empty() const { return all_.empty(); }
    std::string report() const {
        std::string text = std::to_string(all_.size()) + (all_.size() == 1 ? " fault" : " faults") + " in the tables:";
        for (std::size_t i = 0; i < std::min(all_.size(), kShownFaults); ++i) {
            text += "\n" + all_[i].text;
        }
        if (all_.size() > kShownFaults) {
            text += "\n... and " + std::to_string(all_.size() - kShownFaults) + " more";
        }
        return text;
    }

private:
    struct Fault {
        int line;
        std::string text;
    };
    std::vector<Fault> all_;
};

// The file's lines without their line feeds. A final line feed ends the last line; it does not start
// another.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::uint8_t> convertTable(const std::filesystem::path& file, const TableRule& rule, Faults& faults) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        throw BuildError("cannot read " + file.string());
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        faults.add(file, 1, "starts with a byte-order mark; save it as UTF-8 without one");
    }
    const std::vector<std::string_view> lines = splitLines(text);
    std::vector<std::uint8_t> out;
    int firstCr = 0, crLines = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const int number = static_cast<int>(i) + 1;
        const std::string row = "row " + std::to_string(i) + ": ";
        if (line.find('\0') != std::string_view::npos) {
            faults.add(file, number, row + "a zero byte, where the game's text would end");
        }
        if (line.find('\r') != std::string_view::npos) {
            firstCr = firstCr == 0 ? number : firstCr;
            ++crLines;
        }
        // The game splits at every comma, with no quoting; an empty line leaves its row empty.
        const int fields = static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1;
        if (!line.empty() && fields != rule.fields) {
            faults.add(file, number,
                       row + std::to_string(fields) + " fields, where " + rule.name + " rows have " +
                           std::to_string(rule.fields) +
                           (fields > rule.fields ? " (a text may not hold an ASCII comma; write 、 or ，)" : ""));
        }
        Cp932Text converted = toCp932(line);
        if (!converted.fault.empty()) {
            faults.add(file, number, row + converted.fault);
        }
        out.insert(out.end(), converted.bytes.begin(), converted.bytes.end());
        if (i + 1 < lines.size() || text.ends_with('\n')) {
            out.push_back('\n');
        }
    }
    if (crLines > 0) {
        faults.add(file, firstCr,
                   "carriage return (" + std::to_string(crLines) + (crLines == 1 ? " line has" : " lines have") +
                       " one); the game keeps it in the last field, so save the file with LF line ends");
    }
    if (lines.size() > static_cast<std::size_t>(rule.maxLines)) {
        faults.add(file, rule.maxLines + 1,
                   std::to_string(lines.size()) + " lines, where the game's " + rule.name + " table holds " +
                       std::to_string(rule.maxLines) + " rows (0 to " + std::to_string(rule.maxLines - 1) + ")");
    }
    if (out.size() > rule.maxBytes) {
        faults.add(file, 0,
                   std::to_string(out.size()) + " bytes in Shift-JIS, where the game reads at most " +
                       std::to_string(rule.maxBytes));
    }
    return out;
}

} // namespace

void buildTables(const std::filesystem::path& content, OutputDir& out) {
    Faults faults;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> converted;
    for (const TableRule& rule : kTables) {
        const std::filesystem::path source = sourceOf(content, rule);
        if (std::filesystem::exists(source)) {
            const std::size_t before = faults.size();
            converted.emplace_back(std::string("vesk/") + rule.name + ".csv", convertTable(source, rule, faults));
            faults.sortFrom(before);
        }
    }
    // Nothing is written unless every table passes, so the game never sees half of a change.
    if (!faults.empty()) {
        throw BuildError(faults.report());
    }
    for (const auto& [relative, bytes] : converted) {
        out.write(relative, bytes);
    }
}

std::string tablesNote(const std::filesystem::path& content) {
    std::string missing;
    for (const TableRule& rule : kTables) {
        if (!std::filesystem::exists(sourceOf(content, rule))) {
            missing += (missing.empty() ? "" : ", ") + std::string(rule.name) + ".csv";
        }
    }
    return missing.empty() ? missing : "not yet written, skipped: " + missing;
}
