#include "persist/saves.h"

#include "persist/continue_image.h"
#include "persist/save_image.h"
#include "platform/files.h"

#include <string>
#include <utility>

namespace vesk {

namespace {

std::string& saveFolder() {
    static std::string folder;
    return folder;
}

std::string pathOf(const char* name) { return saveFolder().empty() ? name : saveFolder() + "/" + name; }

// The file as written: the image and one zero byte more.
bool writeImage(const char* name, std::vector<uint8_t> image) {
    image.push_back(0);
    return static_cast<bool>(files::writeAll(pathOf(name), image));
}

// At most one byte more than any image the reader takes, so that a longer file shows.
std::optional<std::vector<uint8_t>> readImage(const char* name, std::size_t imageBytes) {
    return files::readAll(pathOf(name), imageBytes + (save_layout::kReadLimit - save_layout::kImageBytes) + 1);
}

// A write cut short leaves a temporary file beside the save; it is never read.
void removeLeftovers(const char* name) {
    std::string folder = saveFolder().empty() ? "" : saveFolder() + "/";
    for (const std::string& leftover : files::list(folder + name + ".tmp-*")) files::remove(folder + leftover);
}

} // namespace

void SetSaveFolder(std::string folder) { saveFolder() = std::move(folder); }

std::string SavePath(const char* name) { return pathOf(name); }

bool SaveGame(GameContext& ctx) { return writeImage(kScoreFile, BuildSaveImage(ctx)); }

SaveRead LoadGame(GameContext& ctx) {
    removeLeftovers(kScoreFile);
    removeLeftovers(kContinueFile);
    if (!files::exists(pathOf(kScoreFile))) return SaveRead::Missing;
    auto bytes = readImage(kScoreFile, save_layout::kImageBytes);
    if (!bytes) return SaveRead::Refused;
    if (ReadSaveImage(ctx, *bytes)) return SaveRead::Applied;
    // Kept aside, so that the next save does not write over what may still be rescued.
    files::rename(pathOf(kScoreFile), pathOf(kScoreFile) + kRefusedSuffix);
    return SaveRead::Refused;
}

bool SaveContinue(GameContext& ctx) { return writeImage(kContinueFile, BuildContinueImage(ctx)); }

bool HasContinue() {
    auto bytes = readImage(kContinueFile, continue_layout::kImageBytes);
    return bytes && IsContinueImage(*bytes);
}

bool ResumeFromContinue(GameContext& ctx) {
    auto bytes = readImage(kContinueFile, continue_layout::kImageBytes);
    return bytes && ResumeContinueImage(ctx, *bytes);
}

void DeleteContinue() { files::remove(pathOf(kContinueFile)); }

} // namespace vesk
