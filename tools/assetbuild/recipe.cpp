/*
 * Reads recipe files made of [section] blocks and key = value lines, and gives typed access to the
 * values with errors naming file and line. RecipeFile::load keeps each section's lines in order,
 * and RecipeSection::params folds them into a Params map where a later key replaces an earlier
 * one. Params parses text on each read, so a bad number or colour fails only when it is asked for.
 * parseCall builds the same kind of Params from the words of one line.
 */
#include "recipe.h"

#include "build_error.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

std::string trim(const std::string& s) {
    // Only spaces, tabs and carriage returns are stripped; a string made only of these becomes
    // empty.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return {};
    }
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

double parseNumber(const std::string& text, const Location& where) {
    double v = 0;
    // The whole text must be used, so "12px" fails instead of reading 12, and an empty text fails
    // too.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw BuildError(where.str() + ": not a number: '" + text + "'");
    }
    return v;
}

} // namespace

Rgba parseColor(const std::string& text, const Location& where) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        throw BuildError(where.str() + ": not a colour (#rrggbb or #rrggbbaa): '" + text + "'");
    }
    float ch[4] = {0, 0, 0, 1};
    // Reads (size - 1) / 2 pairs: three for #rrggbb, which leaves alpha at 1, and four for
    // #rrggbbaa.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned v = 0;
        const char* b = text.data() + 1 + i * 2;
        // Exactly two hex digits per channel: "#ff8000" gives 255, 128 and 0, which become 1.0,
        // about 0.502 and 0.
        const auto [end, ec] = std::from_chars(b, b + 2, v, 16);
        if (ec != std::errc() || end != b + 2) {
            throw BuildError(where.str() + ": not a colour: '" + text + "'");
        }
        ch[i] = v / 255.0f;
    }
    return {ch[0], ch[1], ch[2], ch[3]};
}

void Params::set(const std::string& key, const std::string& value, const Location& where) {
    // Overwrites an existing key, which is what makes the last line win in params().
    values_[key] = {value, where};
}

const Location& Params::where(const std::string& key) const {
    const auto it = values_.find(key);
    // Falls back to the block's origin, so an error about a missing key points at the section
    // header.
    return it == values_.end() ? origin : it->second.second;
}

void Params::allowOnly(std::initializer_list<const char*> keys, const char* also) const {
    for (const auto& [key, value] : values_) {
        // `also` admits one extra key besides the list.
        bool known = also != nullptr && key == also;
        for (const char* k : keys) {
            known = known || key == k;
        }
        if (!known) {
            throw BuildError(value.second.str() + ": unknown key '" + key + "'");
        }
    }
}

std::string Params::text(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        throw BuildError(origin.str() + ": missing '" + key + "'");
    }
    return it->second.first;
}

std::string Params::text(const std::string& key, const std::string& fallback) const {
    return has(key) ? text(key) : fallback;
}

double Params::number(const std::string& key) const { return parseNumber(text(key), where(key)); }

// The fallback applies only when the key is absent; a present value that is not a number still
// throws.
double Params::number(const std::string& key, double fallback) const { return has(key) ? number(key) : fallback; }

// The cast truncates toward zero: "5.9" gives 5 and "-2.5" gives -2.
int Params::integer(const std::string& key, int fallback) const { return static_cast<int>(number(key, fallback)); }

Rgba Params::color(const std::string& key) const { return parseColor(text(key), where(key)); }

Rgba Params::color(const std::string& key, Rgba fallback) const { return has(key) ? color(key) : fallback; }

Params RecipeSection::params() const {
    Params p;
    p.origin = where;
    for (const auto& line : lines) {
        p.set(line.key, line.value, line.where);
    }
    return p;
}

std::vector<const RecipeLine*> RecipeSection::all(const std::string& key) const {
    std::vector<const RecipeLine*> out;
    for (const auto& line : lines) {
        if (line.key == key) {
            // These pointers point into `lines`, so they stay valid only while the section and its
            // lines are unchanged.
            out.push_back(&line);
        }
    }
    return out;
}

RecipeFile RecipeFile::load(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw BuildError("missing recipe: " + path.string());
    }
    RecipeFile file;
    file.name_ = path.string();
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const Location where{path.string(), number};
        const std::string line = trim(raw);
        // Whole-line comments only: colours are written with '#'.
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                throw BuildError(where.str() + ": unclosed section name");
            }
            // The name is trimmed, so "[ portrait ]" names "portrait". Repeated section names are
            // all kept, but find returns the first.
            file.sections_.push_back({trim(line.substr(1, line.size() - 2)), where, {}});
            continue;
        }
        // Splits at the first '=', so a value may itself contain '='.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            throw BuildError(where.str() + ": expected 'key = value'");
        }
        // Checked after the '=' test, so a stray line without '=' before any section reports the
        // missing '=' instead.
        if (file.sections_.empty()) {
            throw BuildError(where.str() + ": value outside any [section]");
        }
        file.sections_.back().lines.push_back({trim(line.substr(0, eq)), trim(line.substr(eq + 1)), where});
    }
    return file;
}

const RecipeSection* RecipeFile::find(const std::string& name) const {
    for (const auto& s : sections_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const RecipeSection& RecipeFile::section(const std::string& name) const {
    if (const RecipeSection* s = find(name)) {
        return *s;
    }
    // The error names only the file, since a missing section has no line.
    throw BuildError(name_ + ": missing section [" + name + "]");
}

std::pair<std::string, Params> parseCall(const std::string& value, const Location& where) {
    std::istringstream words(value);
    std::string kind, word;
    // The first word is the kind; an empty value gives an empty kind and no parameters.
    words >> kind;
    Params params;
    params.origin = where;
    while (words >> word) {
        const auto eq = word.find('=');
        // Every word needs a non-empty name before '='. An empty value after it is accepted, and
        // all parameters share the call's location.
        if (eq == std::string::npos || eq == 0) {
            throw BuildError(where.str() + ": expected 'name=value', got '" + word + "'");
        }
        params.set(word.substr(0, eq), word.substr(eq + 1), where);
    }
    return {kind, params};
}
