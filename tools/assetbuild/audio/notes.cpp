/*
 * Turns note names into MIDI key numbers, and keys into equal-tempered frequencies.
 */
#include "notes.h"

#include <cmath>

int parseNoteName(std::string_view text) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') {
        return -1;
    }
    int key = kSemitone[text[0] - 'a'];
    std::size_t i = 1;
    if (text[i] == '#') {
        ++key, ++i;
    } else if (text[i] == 'b' && i + 1 < text.size()) {
        --key, ++i;
    }
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') {
        return -1;
    }
    // Octave n starts at key 12(n+1): "c4" is 0 + 60 = 60, "bb3" is 10 + 48 = 58, and "a9" would
    // be 129, so it is rejected.
    key += (text[i] - '0' + 1) * 12;
    return key >= 0 && key <= 127 ? key : -1;
}

double keyToHz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }
