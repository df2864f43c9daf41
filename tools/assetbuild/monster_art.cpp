#include "families.h"

void buildMonsterArt(const std::filesystem::path&, OutputDir&) {}
