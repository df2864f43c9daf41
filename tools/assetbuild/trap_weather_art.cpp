#include "families.h"

void buildTrapAndWeatherArt(const std::filesystem::path&, OutputDir&) {}
