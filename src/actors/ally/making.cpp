/*
 * Answers what a made definition becomes once enough upkeeps have passed, from a fixed table of
 * definitions, upkeep counts and results. MakeResult scans the table for the definition and
 * compares the ally's counter against that row's upkeep count. The result can itself appear as a
 * source, so a definition can keep changing: 0 becomes 5, which becomes 8, which becomes 13.
 */
#include "actors/ally/making.h"

#include <array>

namespace vesk {

namespace {

// One table row: the source definition, the upkeeps it needs and the definition it turns into.
struct Making {
    int from, upkeeps, into;
};

// Weapons and shields turn into their kin, foods ripen, rods, grimoires and herbs change.
constexpr std::array<Making, 49> kMakings = {{
    {0, 512, 5},     {1, 128, 3},     {2, 256, 6},      {4, 512, 7},      {5, 1024, 8},     {6, 256, 2},
    {8, 2048, 13},   {20, 1024, 26},  {22, 512, 26},    {23, 512, 30},    {24, 512, 32},    {25, 512, 27},
    {26, 2048, 34},  {27, 512, 25},   {28, 512, 29},    {29, 512, 28},    {30, 512, 23},    {32, 512, 24},
    {100, 32, 101},  {101, 32, 100},  {102, 64, 103},   {103, 64, 104},   {104, 64, 105},   {105, 64, 102},
    {106, 256, 107}, {108, 64, 418},  {200, 256, 202},  {201, 256, 211},  {202, 256, 212},  {203, 256, 204},
    {206, 256, 216}, {301, 256, 303}, {304, 512, 314},  {305, 1024, 316}, {306, 1024, 300}, {307, 256, 312},
    {310, 16, 311},  {313, 512, 320}, {315, 256, 301},  {400, 512, 409},  {407, 256, 106},  {409, 256, 414},
    {410, 512, 108}, {411, 128, 420}, {414, 4096, 412}, {416, 1024, 417}, {418, 128, 410},  {419, 256, 421},
    {420, 128, 411},
}};

} // namespace

// Takes the first matching row. For definition 0, which needs 512 upkeeps: a counter of 100 gives
// -412, and a counter of 512 or more gives 5.
int MakeResult(int counter, int definition) {
    for (const Making& m : kMakings)
        if (m.from == definition) return counter < m.upkeeps ? counter - m.upkeeps : m.into;
    return kCannotMake;
}

} // namespace vesk
