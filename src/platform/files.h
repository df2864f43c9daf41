#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The game names its files the way its data formats do, with backslashes
// ("vesk\\_map.tga"), relative to the game's folders. These helpers map such
// names onto the host's file system: into the working folder, or into the data
// and user folders that platform/folders.h tells apart.
namespace files {

// "vesk\\_map.tga" -> "vesk/_map.tga" (in the working folder) or
// "/usr/share/vesk/vesk/_map.tga" (with separate folders). A backslash that is
// the second byte of a double-byte Shift-JIS character is part of that
// character, not a separator. An absolute path stays where it is.
std::string hostPath(std::string_view gamePath);

// Where a file is read from: its hostPath, except that a custom dungeon the
// user's folder lacks is read from the data's own custum folder, when that has it.
std::string readPath(std::string_view gamePath);

// Makes the folder (and the folders above it) when missing: for the user's
// folders only its owner may enter them. False when it cannot be made.
bool makeFolders(std::string_view gameFolder, std::string* error = nullptr);

// The file's bytes, at most limit of them (the rest is not read). Nothing when
// it is missing, is not a plain file or cannot be read.
std::optional<std::vector<uint8_t>> readAll(std::string_view gamePath,
                                            std::size_t limit = std::numeric_limits<std::size_t>::max());
// Why readAll gave nothing, for a message: "does not exist", "is a folder", ...
std::string whyUnreadable(std::string_view gamePath);

// Who may read a written file: whoever the user's umask lets, or its owner alone
// (the settings files, which hold passwords).
enum class FileAccess { Shared, OwnerOnly };

// Why a write failed; empty when the file was written.
struct WriteOutcome {
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

// Every file the game writes goes through here: the bytes go to a new
// temporary file beside the target, are flushed to the disk and then renamed
// over the target, so the target is either the old file or the whole new one,
// never a part. A failure removes the temporary file and says why. With
// separate user folders, the missing folders above the file are made first.
WriteOutcome writeAll(std::string_view gamePath, std::span<const uint8_t> bytes,
                      FileAccess access = FileAccess::Shared);
inline WriteOutcome writeAll(std::string_view gamePath, const void* data, std::size_t size,
                             FileAccess access = FileAccess::Shared) {
    return writeAll(gamePath, std::span(static_cast<const uint8_t*>(data), size), access);
}

bool exists(std::string_view gamePath);
bool remove(std::string_view gamePath);
// Renames a file, replacing whatever had the new name; false when it could not.
bool rename(std::string_view fromGamePath, std::string_view toGamePath);

// Names (without folder) of the files in the pattern's folder whose names
// match its last part; '?' matches one character and '*' any run. The custom
// dungeons are those of the user's folder and then those of the data's folder
// that the user's does not have by the same name.
std::vector<std::string> list(std::string_view gamePattern);

} // namespace files
} // namespace vesk
