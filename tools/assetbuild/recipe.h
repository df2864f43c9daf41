#pragma once

#include "color.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Where a value came from, for error messages that point at the recipe line.
struct Location {
    std::string file;
    int line = 0;
    std::string str() const { return file + ":" + std::to_string(line); }
};

// Named values read from a recipe: `key = value` lines of a section, or `key=value` words of one line.
class Params {
public:
    void set(const std::string& key, const std::string& value, const Location& where);
    bool has(const std::string& key) const { return values_.count(key) != 0; }

    std::string text(const std::string& key) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    double number(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    int integer(const std::string& key, int fallback) const;
    Rgba color(const std::string& key) const;
    Rgba color(const std::string& key, Rgba fallback) const;
    // The location of a key, or of the whole block when it is missing.
    const Location& where(const std::string& key) const;
    // Refuses keys outside the list, so a misspelt recipe key fails instead of being ignored.
    void allowOnly(std::initializer_list<const char*> keys, const char* also = nullptr) const;

    Location origin;

private:
    std::map<std::string, std::pair<std::string, Location>> values_;
};

struct RecipeLine {
    std::string key, value;
    Location where;
};

// One `[name]` block; keys may repeat (layers), so the lines keep their order.
struct RecipeSection {
    std::string name;
    Location where;
    std::vector<RecipeLine> lines;

    // Scalar view: the last line of each key wins.
    Params params() const;
    std::vector<const RecipeLine*> all(const std::string& key) const;
};

class RecipeFile {
public:
    static RecipeFile load(const std::filesystem::path& path);

    const RecipeSection* find(const std::string& name) const;
    const RecipeSection& section(const std::string& name) const;
    const std::vector<RecipeSection>& sections() const { return sections_; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::vector<RecipeSection> sections_;
};

// Splits "kind k=v k=v" into its kind and parameters.
std::pair<std::string, Params> parseCall(const std::string& value, const Location& where);

Rgba parseColor(const std::string& text, const Location& where);
