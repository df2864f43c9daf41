// The one way the game and its tools write a file: all of it or none of it.
#include "platform/files.h"
#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vesk::files {

namespace {

std::string errorText(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeEverything(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only on the disk once the folder is; a file system that
// cannot sync a folder has nothing to sync.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t sharedMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

// The user's folders hold saves and passwords: each one made here is its
// owner's alone (as the XDG rules ask of the base folders too).
bool makePrivateFolders(const std::string& folder, std::string* error) {
    std::filesystem::path made;
    std::error_code ec;
    for (const std::filesystem::path& part : std::filesystem::path(folder)) {
        made /= part;
        // An existing folder is left as it is (and may be one the user cannot write, like /home).
        if (std::filesystem::is_directory(made, ec) || ::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        if (error) *error = made.string() + ": " + errorText(errno);
        return false;
    }
    if (std::filesystem::is_directory(folder, ec)) return true;
    if (error) *error = folder + " is not a folder";
    return false;
}

bool inUserFolder(std::string_view gamePath) {
    folders::Root root = folders::rootOf(gamePath);
    return folders::separate() && (root == folders::Root::Settings || root == folders::Root::Saves);
}

} // namespace

bool makeFolders(std::string_view gameFolder, std::string* error) {
    std::string folder = hostPath(gameFolder);
    if (inUserFolder(gameFolder)) return makePrivateFolders(folder, error);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec && error) *error = ec.message();
    return !ec;
}

WriteOutcome writeAll(std::string_view gamePath, std::span<const uint8_t> bytes, FileAccess access) {
    std::string path = hostPath(gamePath);
    if (path.empty() || path.back() == '/') return {"no file name"};
    // Only a plain file (or a link, which the rename replaces, not follows) is
    // ever replaced: never a folder or a device.
    struct stat now {};
    if (::lstat(path.c_str(), &now) == 0 && !S_ISREG(now.st_mode) && !S_ISLNK(now.st_mode))
        return {S_ISDIR(now.st_mode) ? "it is a folder" : "it is not a plain file"};
    if (inUserFolder(gamePath)) {
        std::string why;
        if (!makePrivateFolders(folderOf(path), &why)) return {"cannot make the folder " + why};
    }

    // mkstemp creates the file anew (O_CREAT | O_EXCL, so never through a
    // planted link) and readable by its owner alone.
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return {errorText(errno)};
    bool ok = (access == FileAccess::OwnerOnly || ::fchmod(fd, sharedMode()) == 0) && writeEverything(fd, bytes) &&
              ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return {errorText(error)};
    }
    syncFolder(folderOf(path));
    return {};
}

} // namespace vesk::files
