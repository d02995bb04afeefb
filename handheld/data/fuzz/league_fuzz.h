// What the three league-data fuzz targets share: the input as a data file, the
// settings and team it picks, and every view built from the tables read.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

#include "league.h"

// Writes the input to the process's fuzz data file and returns its path.
QString WriteFuzzFile(const std::uint8_t* data, std::size_t size);

// The time zone and team an input chooses by its first and last byte, so that
// the fuzzer reaches every zone row and team number (-2 to 30) with the same file.
AppSettings FuzzSettings(const std::uint8_t* data, std::size_t size);
int FuzzTeam(const std::uint8_t* data, std::size_t size);

// Builds the Today (on the first and the last game's day), Team and Roster views
// and every Roster sort from the tables, as the window does; stops the fuzzer when
// a row does not have its view's number of columns.
void FillEveryView(const SeasonTable& season, const RosterTable& rosters,
                   const AppSettings& settings, int team);

// Stops the fuzzer unless every row of view has columns texts.
void CheckColumns(const View& view, int columns);
