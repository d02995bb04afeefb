/*
 * Assigns the 30 team numbers to six divisions of five, each with a name and a second string.
 * Every number from 0 to 29 appears exactly once.
 */
#include "league/league_layout.h"

const std::array<Division, kDivisionCount> kDivisions = {{
    {"Atlantic", "division-atlantic", {1, 17, 19, 21, 27}},
    {"Central", "division-central", {3, 4, 7, 10, 15}},
    {"Southeast", "division-southeast", {0, 2, 14, 20, 29}},
    {"Southwest", "division-southwest", {5, 9, 13, 18, 25}},
    {"Northwest", "division-northwest", {6, 16, 23, 26, 28}},
    {"Pacific", "division-pacific", {8, 11, 12, 22, 24}},
}};
