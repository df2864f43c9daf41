#pragma once

#include "output.h"

#include <filesystem>

// A family turns one kind of source under content/ into its part of the game folder. Each lives in
// its own source file and is listed once in main.cpp.
using FamilyBuilder = void (*)(const std::filesystem::path &content, OutputDir &out);

// Map tile sets, backdrops, darkness, stairs, the loading picture and the window icon.
void buildFloorArt(const std::filesystem::path &content, OutputDir &out);
