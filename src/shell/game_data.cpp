/*
 * Checks at start-up that the game's data can be found: missingGameData looks for the data folder
 * and words a message when it is absent, and tableProblems tries each of four table files and
 * reports those unreadable or empty.
 */
#include "shell/game_data.h"

#include "data/monster_table.h"
#include "data/table_text.h"
#include "items/item_store.h"
#include "platform/files.h"
#include "platform/folders.h"

#include <filesystem>
#include <system_error>

namespace vesk {

namespace {

struct TableFile {
    const char* path;
    std::size_t limit;
    const char* holds;
};

// Each entry's limit is handed to readTableText; the skill table shares the monster file's limit.
constexpr TableFile kTables[] = {
    {"vesk\\enemy.csv", kMonsterFileLimit, "the monsters' names and numbers"},
    {"vesk\\skill.csv", kMonsterFileLimit, "the skills' names"},
    {"vesk\\ability.csv", CItem::kTableFileLimit, "the abilities"},
    {"vesk\\item.csv", CItem::kTableFileLimit, "the items"},
};

} // namespace

std::optional<std::string> missingGameData() {
    std::error_code ec;
    // The error code keeps a filesystem failure from throwing: such a failure then counts as no
    // folder.
    if (std::filesystem::is_directory(files::hostPath("vesk"), ec)) return std::nullopt;
    if (!folders::separate()) {
        std::string here = std::filesystem::current_path(ec).string();
        return "no game data in " + here +
               ": the folder vesk is missing (start the game in its working folder, or give "
               "--root DIR)";
    }
    // Lists each folder the layout looked in, one per indented line.
    std::string text = "no game data: the folder vesk is missing in every folder looked in:\n";
    for (const std::string& folder : folders::layout().dataLookedIn) text += "  " + folder + "\n";
    text += "Point the game at the folder that holds vesk/ with VESK_DATA_DIR=DIR, or run everything in one\n"
            "folder with --root DIR (data, settings and saves together).";
    return text;
}

std::vector<std::string> tableProblems() {
    std::vector<std::string> lines;
    for (const TableFile& table : kTables) {
        std::string what = files::hostPath(table.path);
        std::string why;
        if (!files::readAll(table.path, 1))
            why = files::whyUnreadable(table.path);
        else if (readTableText(table.path, table.limit).empty())
            why = "is empty";
        // Only a file with a reason gets a line, e.g. "<host path> is empty: the game goes on
        // without the items".
        if (!why.empty()) lines.push_back(what + " " + why + ": the game goes on without " + table.holds);
    }
    return lines;
}

} // namespace vesk
