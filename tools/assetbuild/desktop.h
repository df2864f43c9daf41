#pragma once

#include "output.h"

#include <filesystem>

// What the desktop shows of the game outside its window: the menu icon and the store's pictures.

// The game's icon in the desktop's usual sizes (16 to 256 pixels), as NxN.png in the folder.
void buildDesktopIcons(const std::filesystem::path& content, OutputDir& out);

// A picture the game saved (a BMP frame of its headless run) rewritten as a PNG.
void convertToPng(const std::filesystem::path& picture, const std::filesystem::path& png);
