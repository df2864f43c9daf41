#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// Where the game's files live on the host. Either everything sits in one
// working folder (the build's game folder, or any folder given with --root),
// or the game reads its data from an installed, read-only folder and keeps
// what belongs to the user in the user's own folders:
//   settings (vesk.cfg, ir.cfg, online.cfg, key.cfg, keyboard.cfg,
//             gamecontrollerdb.txt, oauth)     -> $XDG_CONFIG_HOME/vesk
//   saves, replays, snapshots, the state dump,
//   custom dungeons and ir.rpy                 -> $XDG_DATA_HOME/vesk
//   everything else (vesk\, veskbgm\, skin\)   -> the data folder
// Game code keeps naming files by their game paths; the file helpers ask this
// module where a name lands.
namespace folders {

enum class Root { Data, Settings, Saves, AsGiven };

// Which root a game path ("score.dat", "custum\\a.dun", "vesk\\enemy.csv")
// belongs to. An absolute path is taken as given.
Root rootOf(std::string_view gamePath);

struct Layout {
    std::string data;     // the read-only game data
    std::string settings; // the user's settings files
    std::string saves;    // everything else the game writes
    // Every folder the data were looked for in, in order (for a message when
    // none of them holds the data).
    std::vector<std::string> dataLookedIn;
};

// One folder for everything, the working folder: how the game has always run,
// and how it runs with --root. This is the state at program start.
void useWorkingFolder();
// Separate data and user folders.
void useLayout(Layout layout);
// True when useLayout is in force.
bool separate();
const Layout& layout();

// The folder of a root in the current layout; empty for the working folder
// (and for paths taken as given).
const std::string& folderOf(Root root);

// True when the folder holds the game's data folder vesk.
bool holdsGameData(const std::filesystem::path& folder);

// Where the data are: $VESK_DATA_DIR when it is set (even when it does not
// hold them, so that a wrong setting is said, not passed over); otherwise the
// first of <exe folder>/../share/vesk (an installed game), <exe folder>/game
// (the build tree) and the current folder that holds the data; the current
// folder when none does. `lookedIn` names every folder tried.
std::string findDataFolder(const char* dataDirSetting, const std::filesystem::path& exeFolder,
                           std::vector<std::string>& lookedIn);

// The user's folders from the environment's values: $XDG_CONFIG_HOME/vesk
// and $XDG_DATA_HOME/vesk, each defaulting under home (~/.config/vesk,
// ~/.local/share/vesk). A relative or empty XDG value is ignored, as the XDG
// rules ask.
void findUserFolders(const char* home, const char* configHome, const char* dataHome, Layout& layout);

// The folder of the running program, or an empty path when it cannot be told.
std::filesystem::path executableFolder(const char* argv0);

// The whole layout of an installed or built game, from the real environment.
Layout discoverLayout(const char* argv0);

} // namespace folders
} // namespace vesk
