/*
 * Decides which host folder each game path lands in, and finds those folders from the environment.
 * rootOf sorts a path by its first part against the fixed name tables. folderOf turns that root
 * into a folder of the one process-wide Layout, which useWorkingFolder or useLayout replaces and
 * separate() reports on. discoverLayout builds a Layout from the executable's place,
 * VESK_DATA_DIR, HOME and the XDG variables, for useLayout to install.
 */
#include "platform/folders.h"

#include "platform/sjis.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <utility>

namespace vesk::folders {

namespace {

namespace fs = std::filesystem;

// The files a player sets up once and keeps: the tool's settings, the pad and
// keyboard assignments, the posting credentials.
constexpr std::string_view kSettingsFiles[] = {"vesk.cfg",     "ir.cfg", "online.cfg",          "key.cfg",
                                               "keyboard.cfg", "oauth",  "gamecontrollerdb.txt"};
// What the game writes as it is played: saves (with their temporaries and the
// ".bad" copy of an unreadable one), the state dump, the replay the ranking uploads.
constexpr std::string_view kSavedFiles[] = {"score.dat", "continue.dat", "vesk.log", "ir.rpy"};
// Folders the game writes into.
constexpr std::string_view kSavedFolders[] = {"replays", "snapshot", "custum"};

// Function-local statics, so the layout and the flag exist before any caller, even one running
// during static initialisation.
Layout& current() {
    static Layout layout;
    return layout;
}

bool& separateFlag() {
    static bool flag = false;
    return flag;
}

// The name itself, or one of its companions ("score.dat.bad", "vesk.cfg.tmp-1a2b3c").
bool namesFileOrCompanion(std::string_view name, std::string_view file) {
    // A name counts as a companion only when a '.' follows the file name: "score.dat.bad" is one,
    // "score.data" is not.
    return name == file ||
           (name.size() > file.size() && name.substr(0, file.size()) == file && name[file.size()] == '.');
}

template <std::size_t N> bool anyCompanion(std::string_view name, const std::string_view (&files)[N]) {
    for (std::string_view file : files)
        if (namesFileOrCompanion(name, file)) return true;
    return false;
}

// more is set only on return, and tells whether a separator followed the first part.
std::string_view firstPart(std::string_view gamePath, bool& more) {
    for (std::size_t i = 0; i < gamePath.size(); ++i) {
        auto c = static_cast<unsigned char>(gamePath[i]);
        if (isSjisLeadByte(c) && i + 1 < gamePath.size()) {
            ++i; // a trail byte may be a backslash
        } else if (c == '\\' || c == '/') {
            more = true;
            return gamePath.substr(0, i);
        }
    }
    more = false;
    return gamePath;
}

std::string userFolder(const char* xdgValue, const std::string& home, const char* fallback) {
    // Only an absolute XDG value counts; a relative one is treated as unset.
    if (xdgValue && xdgValue[0] == '/') return (fs::path(xdgValue) / "vesk").string();
    return (fs::path(home) / fallback / "vesk").string();
}

} // namespace

Root rootOf(std::string_view gamePath) {
    if (!gamePath.empty() && gamePath[0] == '/') return Root::AsGiven;
    bool more = false;
    std::string_view first = firstPart(gamePath, more);
    // A saved folder wins at any depth: "custum\\a.dun" goes to Saves.
    for (std::string_view folder : kSavedFolders)
        if (first == folder) return Root::Saves;
    // Any other path inside a folder is data, so a settings or save name counts only at the top
    // level: "vesk\\vesk.cfg" is Data.
    if (more) return Root::Data;
    if (anyCompanion(first, kSettingsFiles)) return Root::Settings;
    if (anyCompanion(first, kSavedFiles)) return Root::Saves;
    // Unknown top-level names, and the empty path, are data.
    return Root::Data;
}

void useWorkingFolder() {
    // An empty Layout, together with the cleared flag, makes folderOf give the empty string for
    // every root.
    current() = Layout{};
    separateFlag() = false;
}

void useLayout(Layout layout) {
    current() = std::move(layout);
    separateFlag() = true;
}

bool separate() { return separateFlag(); }

const Layout& layout() { return current(); }

// The returned reference names either the live Layout member or a static empty string. It stays
// valid, but it shows whatever a later useLayout or useWorkingFolder puts there.
const std::string& folderOf(Root root) {
    static const std::string none;
    if (!separateFlag()) return none;
    switch (root) {
    case Root::Data:
        return current().data;
    case Root::Settings:
        return current().settings;
    case Root::Saves:
        return current().saves;
    case Root::AsGiven:
        break;
    }
    return none;
}

bool holdsGameData(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "vesk", ec);
}

std::string findDataFolder(const char* dataDirSetting, const fs::path& exeFolder, std::vector<std::string>& lookedIn) {
    lookedIn.clear();
    // An empty setting counts as unset; a non-empty one is returned without being checked.
    if (dataDirSetting && dataDirSetting[0]) {
        lookedIn.emplace_back(dataDirSetting);
        return dataDirSetting;
    }
    std::vector<fs::path> candidates;
    if (!exeFolder.empty()) {
        candidates.push_back((exeFolder / ".." / "share" / "vesk").lexically_normal());
        candidates.push_back(exeFolder / "game");
    }
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    // When the current folder cannot be told, "." stands for it.
    candidates.push_back(ec ? fs::path(".") : here);
    for (const fs::path& candidate : candidates) {
        lookedIn.push_back(candidate.string());
        if (holdsGameData(candidate)) return candidate.string();
    }
    // No candidate held the data, so the last one, the current folder, is returned; lookedIn still
    // lists every candidate tried.
    return candidates.back().string();
}

void findUserFolders(const char* home, const char* configHome, const char* dataHome, Layout& layout) {
    // Without a home the user folders fall under the current folder, as in "./.config/vesk".
    std::string base = home && home[0] ? home : ".";
    layout.settings = userFolder(configHome, base, ".config");
    layout.saves = userFolder(dataHome, (fs::path(base) / ".local").string(), "share");
}

fs::path executableFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // The error_code overload clears ec on success, so a path-like argv0 makes up for a failed
    // link read; a bare program name gives no folder.
    if (ec && argv0 && std::string_view(argv0).find('/') != std::string_view::npos) self = fs::absolute(argv0, ec);
    if (ec || self.empty()) return {};
    return self.parent_path();
}

Layout discoverLayout(const char* argv0) {
    Layout found;
    found.data = findDataFolder(std::getenv("VESK_DATA_DIR"), executableFolder(argv0), found.dataLookedIn);
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        // No HOME (a service, an emptied environment): the account's own home.
        if (const passwd* account = ::getpwuid(::getuid())) home = account->pw_dir;
    }
    findUserFolders(home, std::getenv("XDG_CONFIG_HOME"), std::getenv("XDG_DATA_HOME"), found);
    return found;
}

} // namespace vesk::folders
