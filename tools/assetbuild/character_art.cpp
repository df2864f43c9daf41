#include "families.h"

void buildCharacterArt(const std::filesystem::path&, OutputDir&) {}
