// The league data library: team names, settings record, dates, the three data
// files and the views built from them.
#pragma once

#include "league/league_dates.h"
#include "league/league_layout.h"
#include "league/rosters.h"
#include "league/season.h"
#include "league/standings.h"
#include "league/team_names.h"
#include "league/time_zones.h"
#include "league/views.h"
