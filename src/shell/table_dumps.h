#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// "NAME VALUE" lines of one family of codes in value order; nullopt for an unknown family.
std::optional<std::string> dumpConstants(std::string_view family);

// One line per defined row of the item table in the working folder:
// "id kind name price", the name in UTF-8.
std::string dumpItems();

} // namespace vesk
