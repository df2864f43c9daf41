// The story's event scripts. Each content/events/<name>.csv is written in UTF-8 and becomes
// vesk/event/<name> in Shift-JIS, byte for byte, once the whole file reads as the game reads it:
// every line ended by a line feed, ten comma-separated fields with no comma inside the text, and
// the file within the game's read limit. What the commands and names mean is the content check's
// business (tests/content), not the builder's.
#include "build_error.h"
#include "cp932.h"
#include "families.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kFields = 10;                // the command, eight numbers or names, the text
constexpr std::size_t kFileLimit = 65'535; // the game reads no further
constexpr const char* kOutFolder = "vesk/event";

std::filesystem::path sourceFolder(const std::filesystem::path& content) { return content / "events"; }

std::vector<std::filesystem::path> sources(const std::filesystem::path& content) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder(content), ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csv") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> convertScript(const std::filesystem::path& file, std::vector<std::string>& faults) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fault = [&](int line, const std::string& why) {
        faults.push_back(file.string() + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + why);
    };
    if (text.empty()) {
        fault(0, "empty; a script the game starts must at least end itself with EV_END");
        return {};
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        fault(1, "starts with a byte-order mark; save it as UTF-8 without one");
    }
    if (!text.ends_with('\n')) {
        fault(0, "the last line has no line feed, and the game leaves such a line out");
    }
    std::vector<std::uint8_t> out;
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (line.find('\r') != std::string_view::npos) {
            fault(number, "a carriage return, which the game would keep in the text or the script name");
        }
        if (line.find('\0') != std::string_view::npos) {
            fault(number, "a zero byte, where the game's text would end");
        }
        const int fields = static_cast<int>(std::count(line.begin(), line.end(), ',')) + 1;
        if (!line.empty() && fields != kFields) {
            fault(number, std::to_string(fields) + " fields, where a script line has " + std::to_string(kFields) +
                              (fields > kFields ? " (a text may not hold an ASCII comma; write 、)" : ""));
        }
        Cp932Text converted = toCp932(line);
        if (!converted.fault.empty()) {
            fault(number, converted.fault);
        }
        out.insert(out.end(), converted.bytes.begin(), converted.bytes.end());
        if (end < text.size()) {
            out.push_back('\n');
        }
    }
    if (out.size() > kFileLimit) {
        fault(0, std::to_string(out.size()) + " bytes in Shift-JIS, where the game reads at most " +
                     std::to_string(kFileLimit));
    }
    return out;
}

} // namespace

void buildEventScripts(const std::filesystem::path& content, OutputDir& out) {
    std::vector<std::string> faults;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> converted;
    for (const std::filesystem::path& file : sources(content)) {
        converted.emplace_back(file.filename().string(), convertScript(file, faults));
    }
    // Nothing is written unless every script passes, so the game never plays half of a change.
    if (!faults.empty()) {
        std::string report =
            std::to_string(faults.size()) + (faults.size() == 1 ? " fault" : " faults") + " in the event scripts:";
        for (const std::string& f : faults) {
            report += "\n" + f;
        }
        throw BuildError(report);
    }
    std::set<std::string> names;
    for (const auto& [name, bytes] : converted) {
        out.write(std::string(kOutFolder) + "/" + name, bytes);
        names.insert(name);
    }
    // A script whose source is gone goes too: the game must not find a chained script that no
    // longer exists.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(out.root() / kOutFolder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csv" &&
            !names.count(entry.path().filename().string())) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

std::string eventScriptsNote(const std::filesystem::path& content) {
    return sources(content).empty() ? "no scripts in " + sourceFolder(content).string() : std::string();
}
