/*
 * Maps the game's backslash paths onto host paths, and reads, checks, removes, renames and lists
 * files through them. hostPath puts hostForm's slash-separated form under the folder that
 * folders::rootOf and folders::folderOf choose. readPath, and with it readAll, whyUnreadable and
 * exists, may pick the data folder's copy of a custom dungeon instead, while remove and rename
 * touch only hostPath. All of them read the folders module's current layout, so that layout should
 * be set before the first call.
 */
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/sjis.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vesk::files {

namespace {

// Case-sensitive glob match of the whole name with backtracking to the last '*' seen: on a
// mismatch that star takes one more name character and the pattern after it is tried again. For
// "*.dun" against "a.dun", the '.' first fails on 'a', so the star takes "a" and ".dun" then
// matches to the end.
bool matches(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::string hostForm(std::string_view gamePath) {
    std::string out;
    out.reserve(gamePath.size());
    for (size_t i = 0; i < gamePath.size(); ++i) {
        auto c = static_cast<unsigned char>(gamePath[i]);
        // A lead byte at the very end has no trail byte and is copied by the else branch as a
        // single byte.
        if (isSjisLeadByte(c) && i + 1 < gamePath.size()) {
            out += gamePath[i];
            out += gamePath[++i];
        } else {
            out += c == '\\' ? '/' : gamePath[i];
        }
    }
    return out;
}

// With separate folders a custom dungeon may also come with the data.
bool isCustomDungeon(std::string_view gamePath) {
    return folders::separate() && folders::rootOf(gamePath) == folders::Root::Saves &&
           hostForm(gamePath).starts_with("custum/");
}

std::vector<std::string> listFolder(const std::string& folder, const std::string& namePattern) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error opening or stepping through the folder quietly ends the listing with the names
    // found so far; matching folders are listed too, in the file system's order.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (matches(namePattern, name)) names.push_back(std::move(name));
    }
    return names;
}

} // namespace

std::string hostPath(std::string_view gamePath) {
    const std::string& folder = folders::folderOf(folders::rootOf(gamePath));
    std::string path = hostForm(gamePath);
    // An empty folder (the working folder, or a path taken as given) leaves the path relative to
    // the current folder, or absolute as it was.
    return folder.empty() ? path : folder + "/" + path;
}

std::string readPath(std::string_view gamePath) {
    std::string path = hostPath(gamePath);
    if (!isCustomDungeon(gamePath)) return path;
    std::error_code ec;
    // symlink_status, so a link in the user's folder counts as the user's file even when its
    // target is missing.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return path;
    std::string shipped = folders::layout().data + "/" + hostForm(gamePath);
    // When neither place has the file, the user's path is returned, so errors name the user's
    // place.
    return std::filesystem::exists(shipped, ec) ? shipped : path;
}

std::optional<std::vector<uint8_t>> readAll(std::string_view gamePath, std::size_t limit) {
    std::string path = readPath(gamePath);
    // A folder or a device in the file's place reads as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t buffer[65536];
    // With limit 0 the loop never runs, and an existing plain file reads as an empty vector.
    while (data.size() < limit) {
        std::size_t n = std::fread(buffer, 1, std::min(sizeof buffer, limit - data.size()), f);
        // Zero means either end of file or an error; ferror below tells the two apart.
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return data;
}

std::string whyUnreadable(std::string_view gamePath) {
    std::string path = readPath(gamePath);
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    // Checked before ec, because status also sets ec for a missing file.
    if (status.type() == std::filesystem::file_type::not_found) return "does not exist";
    if (ec) return ec.message();
    if (status.type() == std::filesystem::file_type::directory) return "is a folder";
    if (status.type() != std::filesystem::file_type::regular) return "is not a plain file";
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::string("cannot be opened: ") + std::strerror(errno);
    std::fclose(f);
    // The file opens, so it was the reading itself that failed.
    return "cannot be read";
}

bool exists(std::string_view gamePath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(readPath(gamePath), ec);
}

bool remove(std::string_view gamePath) {
    std::error_code ec;
    // Goes through hostPath, not readPath, so a shipped custom dungeon in the data folder is never
    // removed; also false when nothing was there.
    return std::filesystem::remove(hostPath(gamePath), ec);
}

bool rename(std::string_view fromGamePath, std::string_view toGamePath) {
    std::error_code ec;
    std::filesystem::rename(hostPath(fromGamePath), hostPath(toGamePath), ec);
    return !ec;
}

std::vector<std::string> list(std::string_view gamePattern) {
    std::string pattern = hostPath(gamePattern);
    std::string folder = ".";
    std::string namePattern = pattern;
    if (auto slash = pattern.rfind('/'); slash != std::string::npos) {
        folder = pattern.substr(0, slash);
        namePattern = pattern.substr(slash + 1);
    }
    std::vector<std::string> names = listFolder(folder, namePattern);
    if (isCustomDungeon(gamePattern)) {
        std::string shipped = folders::layout().data + "/" + hostForm(gamePattern);
        // The host form of a custom dungeon pattern starts with "custum/", so a slash is always
        // found, and cutting there leaves the shipped folder.
        shipped.resize(shipped.rfind('/'));
        // Appended after the user's names, so a user's dungeon hides a shipped one of the same
        // name.
        for (std::string& name : listFolder(shipped, namePattern))
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    return names;
}

} // namespace vesk::files
