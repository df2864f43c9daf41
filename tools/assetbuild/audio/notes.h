#pragma once

#include <string_view>

// Note names as the recipes and scores write them: a letter, an optional '#' or 'b', an octave, e.g.
// "c4" (middle C, key 60), "f#5", "bb3". Returns the MIDI key number, or -1 when the text is no note.
int parseNoteName(std::string_view text);

// Equal temperament, a4 = 440 Hz.
double keyToHz(double key);
