// The sound effects: every block of content/sounds/effects.txt becomes vesk/<name>.wav, made by the
// builder's own synthesizer.
#include "../build_error.h"
#include "../families.h"
#include "../recipe.h"
#include "effect.h"
#include "wav.h"

#include <set>
#include <string>

void buildSoundEffects(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile recipes = RecipeFile::load(content / "sounds" / "effects.txt");
    std::set<std::string> seen;
    for (const RecipeSection& section : recipes.sections()) {
        if (!seen.insert(section.name).second) {
            throw BuildError(section.where.str() + ": a second [" + section.name + "]");
        }
        const Effect fx = makeEffect(section);
        out.write("vesk/" + section.name + ".wav", encodeWav(fx.samples, 1, fx.rate));
    }
}
