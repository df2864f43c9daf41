#pragma once

#include "output.h"

#include <filesystem>
#include <string>

// A family turns one kind of source under content/ into its part of the game folder. Each lives in
// its own source file and is listed once in main.cpp.
using FamilyBuilder = void (*)(const std::filesystem::path& content, OutputDir& out);

// Map tile sets, backdrops, darkness, stairs, the loading picture and the window icon.
void buildFloorArt(const std::filesystem::path& content, OutputDir& out);

// A family's remark for its summary line, or nothing; it may look at the sources, never at the output.
using FamilyNote = std::string (*)(const std::filesystem::path& content);

// The window skin, the item icon sheet, the black-out background and the item menu's pictures.
void buildUiArt(const std::filesystem::path& content, OutputDir& out);

// The playable characters' walking sheets and the marks and overlays drawn with every actor.
void buildActorArt(const std::filesystem::path& content, OutputDir& out);

// The four CSV tables, converted to Shift-JIS and checked against the game's limits. A table not
// yet written is skipped, and the note names it.
void buildTables(const std::filesystem::path& content, OutputDir& out);
std::string tablesNote(const std::filesystem::path& content);

// The story's event scripts, converted to Shift-JIS once every line reads as the game reads it. A
// script whose source is gone is removed from the game folder.
void buildEventScripts(const std::filesystem::path& content, OutputDir& out);
std::string eventScriptsNote(const std::filesystem::path& content);

// The sound effects, made by the builder's own synthesizer from content/sounds/effects.txt.
void buildSoundEffects(const std::filesystem::path& content, OutputDir& out);

// The music tracks, rendered from the scores in content/music/, and their titles.
void buildMusic(const std::filesystem::path& content, OutputDir& out);

// The hand-drawn hub floors: content/maps/*.txt become vesk/*.map, with the tile sheets they name.
void buildFixedMaps(const std::filesystem::path& content, OutputDir& out);

// The boss banner: its bars, the words around the name, and one name picture per boss from the monster table.
void buildBanners(const std::filesystem::path& content, OutputDir& out);

// The monster species' sheets (every variant of a species on one sheet) and the disguise sheets.
void buildMonsterArt(const std::filesystem::path& content, OutputDir& out);

// The single characters met in the dungeons and the last boss, drawn by the figure generator.
void buildCharacterArt(const std::filesystem::path& content, OutputDir& out);

// The speakers' portraits beside the message window, one sheet per portrait group, drawn by the
// figure generator from the characters' own looks.
void buildPortraitArt(const std::filesystem::path& content, OutputDir& out);

// The trap tiles and the weather pictures laid over the play area.
void buildTrapAndWeatherArt(const std::filesystem::path& content, OutputDir& out);

// The in-dungeon display: the side panel, its icons, the dial's labels, the minimap's marks and the
// bars' pixels.
void buildDisplayArt(const std::filesystem::path& content, OutputDir& out);
// The title's name, entries, cursor and rising flyers, the pad configuration's diagram and the ending's
// slides of the journey.
void buildTitleArt(const std::filesystem::path& content, OutputDir& out);
// The monster book's cover, pages and closing spread, and the ranking screen's background.
void buildBookAndRankingArt(const std::filesystem::path& content, OutputDir& out);
// The effect animations' pictures: shots, bursts, spells and flashes, painted as sheets of cells.
void buildEffectArt(const std::filesystem::path& content, OutputDir& out);
