// The monster book's cover, pages and closing spread, and the ranking screen's background.
#include "book_pictures.h"
#include "families.h"
#include "ranking_background.h"
#include "recipe.h"
#include "tga.h"

// Builds the three monster book pictures and the ranking background from one recipe file. Each
// picture is drawn only from the parameters of its own named section, then encoded as TGA and
// written under vesk/.
void buildBookAndRankingArt(const std::filesystem::path& content, OutputDir& out) {
    const RecipeFile recipes = RecipeFile::load(content / "art" / "book_and_ranking.txt");
    out.write("vesk/gumonji_hyosi.tga", encodeTga(makeBookCover(recipes.section("cover").params())));
    out.write("vesk/gumonji_base.tga", encodeTga(makeBookPages(recipes.section("pages").params())));
    out.write("vesk/gumonji_sanko.tga", encodeTga(makeBookClosing(recipes.section("closing").params())));
    out.write("vesk/rankingback.tga", encodeTga(makeRankingBackground(recipes.section("ranking").params())));
}
