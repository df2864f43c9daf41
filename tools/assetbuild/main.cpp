// vesk-assetbuild: turns the readable sources under content/ into the game's working folder.
#include "build_error.h"
#include "desktop.h"
#include "families.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Pairs the printed name, which --only must match exactly, with the builder that fills the output
// folder. It also holds an optional note function whose text is appended to the summary line.
struct Family {
    const char* name;
    FamilyBuilder build;
    FamilyNote note = nullptr;
};

// Families build in this order. With --only, just the entries whose name equals it run.
constexpr Family kFamilies[] = {
    {"floor art", buildFloorArt},
    {"ui art", buildUiArt},
    {"tables", buildTables, tablesNote},
    {"event scripts", buildEventScripts, eventScriptsNote},
    {"sound effects", buildSoundEffects},
    {"music", buildMusic},
    {"actors art", buildActorArt},
    {"fixed maps", buildFixedMaps},
    {"banners", buildBanners},
    {"monster art", buildMonsterArt},
    {"character art", buildCharacterArt},
    {"portrait art", buildPortraitArt},
    {"trap and weather art", buildTrapAndWeatherArt},
    {"display art", buildDisplayArt},
    {"title art", buildTitleArt},
    {"book and ranking art", buildBookAndRankingArt},
    {"effect art", buildEffectArt},
};

// The folders the game expects beside its data, even before anything is put in them.
constexpr const char* kFolders[] = {"vesk", "veskbgm", "skin", "snapshot"};

int usage() {
    std::fprintf(stderr, "usage: vesk-assetbuild --content DIR --out DIR [--only FAMILY]\n"
                         "       vesk-assetbuild --content DIR --icons DIR   (the desktop's icons)\n"
                         "       vesk-assetbuild --png PICTURE PNG           (a saved frame as a PNG)\n");
    // Exit status 2 marks a bad command line, apart from 1 for a failed build.
    return 2;
}

// SDL2_image and SDL2_ttf are needed for PNG output and text; they are started once for all families.
struct SdlLibraries {
    SdlLibraries() {
        // IMG_Init returns the set of formats it managed to start, so the PNG bit is tested rather
        // than a zero result.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            throw BuildError(std::string("cannot start SDL2_image: ") + IMG_GetError());
        }
        // TTF_Init reports success as 0.
        if (TTF_Init() != 0) {
            throw BuildError(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
        }
    }
    ~SdlLibraries() {
        TTF_Quit();
        IMG_Quit();
    }
};

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path content, out, icons, picture, png;
    std::string only; // one family by name, to check its sources quickly
    // Each option needs its value or values to follow it. A trailing --out with no folder, or
    // --png with fewer than two paths, goes to usage. A repeated option keeps its last value.
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--content") == 0) {
            content = argv[++i];
        } else if (i + 1 < argc && std::strcmp(argv[i], "--out") == 0) {
            out = argv[++i];
        } else if (i + 1 < argc && std::strcmp(argv[i], "--only") == 0) {
            only = argv[++i];
        } else if (i + 1 < argc && std::strcmp(argv[i], "--icons") == 0) {
            icons = argv[++i];
        } else if (i + 2 < argc && std::strcmp(argv[i], "--png") == 0) {
            picture = argv[++i];
            png = argv[++i];
        } else {
            return usage();
        }
    }
    // --png converts a single picture and cannot be combined with --content, --out or --icons.
    if (!picture.empty()) {
        if (!content.empty() || !out.empty() || !icons.empty()) {
            return usage();
        }
        try {
            SdlLibraries libraries;
            convertToPng(picture, png);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vesk-assetbuild: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    // --content is always required, and exactly one of --out and --icons must be set. The equality
    // is true when both are set or neither is.
    if (content.empty() || out.empty() == icons.empty()) {
        return usage();
    }
    try {
        if (!icons.empty()) {
            // Icon mode builds only the desktop icons and returns before any family runs.
            SdlLibraries libraries;
            OutputDir dir(icons);
            buildDesktopIcons(content, dir);
            // The first count totals written and unchanged files. The second counts only the files
            // written.
            std::printf("desktop icons: %d files, %d written\n", dir.written() + dir.unchanged(), dir.written());
            return 0;
        }
        if (!std::filesystem::is_directory(content)) {
            throw BuildError("content folder not found: " + content.string());
        }
        SdlLibraries libraries;
        // The expected folders are made on every build, even when --only limits the families.
        for (const char* folder : kFolders) {
            OutputDir(out).makeFolder(folder);
        }
        // An unknown --only name fails before any family runs, instead of silently building
        // nothing.
        if (!only.empty() &&
            std::none_of(std::begin(kFamilies), std::end(kFamilies), [&](const Family& f) { return only == f.name; })) {
            throw BuildError("no family named '" + only + "'");
        }
        for (const Family& family : kFamilies) {
            if (!only.empty() && only != family.name) {
                continue;
            }
            // A fresh OutputDir per family keeps each printed count to that family's files.
            OutputDir dir(out);
            family.build(content, dir);
            // The note is asked for only after the family has built. A non-empty note is joined to
            // the summary after "; ".
            const std::string note = family.note != nullptr ? family.note(content) : std::string();
            std::printf("%s: %d files, %d written%s%s\n", family.name, dir.written() + dir.unchanged(), dir.written(),
                        note.empty() ? "" : "; ", note.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vesk-assetbuild: %s\n", e.what());
        return 1;
    }
    return 0;
}
