#pragma once

namespace vesk {

// What an effect animation of one kind loads and how long it lasts. A file
// with one cell is a single picture; a sheet is cut row by row into cells of
// w x h, `across` to a row.
struct AnimationKind {
    int kind;
    const char* file; // null: no pictures
    int cells, across, w, h;
    int length; // frames
};

// The kind's row; null for a kind the game does not know.
const AnimationKind* FindAnimationKind(int kind);

} // namespace vesk
