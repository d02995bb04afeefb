#!/usr/bin/env python3
"""Generates the bundled league data: Season.dat, Standings.dat and Roster.dat.

The files are made from a fixed random seed, so running the script again
gives the same bytes. Usage: generate.py [OUTPUT_DIR] (default: this folder).

Season.dat   one line per game, "M/D/YYYY H:MM,visitor,home", in date order
             from 11/2/2004 to April 2005; every team plays 82 games, 41 at
             home and 41 away; the All-Star Game (-1 @ -1) on 2/20/2005.
Standings.dat  the label line "2004-05" and the 30 teams by division, each
             "Name",W,L,GB,streak, with the records of a simulated season.
Roster.dat   "team,#,Player,Pos,Ht,Wt" lines, 12 to 15 invented players per
             team, ordered by team number.
"""

import datetime as dt
import os
import random
import sys

TEAMS = [
    "Atlanta", "Boston", "Charlotte", "Chicago", "Cleveland", "Dallas", "Denver", "Detroit",
    "Golden State", "Houston", "Indiana", "L.A. Clippers", "L.A. Lakers", "Memphis", "Miami",
    "Milwaukee", "Minnesota", "New Jersey", "New Orleans", "New York", "Orlando", "Philadelphia",
    "Phoenix", "Portland", "Sacramento", "San Antonio", "Seattle", "Toronto", "Utah", "Washington",
]

# Divisions in the order of the standings file: first conference, then second.
DIVISIONS = [
    ("Atlantic", [1, 17, 19, 21, 27]),
    ("Central", [3, 4, 7, 10, 15]),
    ("Southeast", [0, 2, 14, 20, 29]),
    ("Southwest", [5, 9, 13, 18, 25]),
    ("Northwest", [6, 16, 23, 26, 28]),
    ("Pacific", [8, 11, 12, 22, 24]),
]

# Start times (US Eastern) by the home team's clock.
EASTERN = {0, 1, 2, 4, 7, 10, 14, 17, 19, 20, 21, 27, 29}
CENTRAL = {3, 5, 9, 13, 15, 18, 25, 16}
MOUNTAIN = {6, 22, 28}
EVENING = {
    "E": ["19:00", "19:30", "19:30", "20:00"],
    "C": ["20:00", "20:30", "20:30"],
    "M": ["21:00", "21:00", "21:30"],
    "P": ["22:00", "22:30", "22:30"],
}
WEEKEND_AFTERNOON = ["13:00", "15:30", "18:00"]

FIRST_DAY = dt.date(2004, 11, 2)
LAST_DAY = dt.date(2005, 4, 20)
ALL_STAR_DAY = dt.date(2005, 2, 20)
NO_GAME_DAYS = {dt.date(2004, 11, 25), dt.date(2004, 12, 24),
                dt.date(2005, 2, 18), dt.date(2005, 2, 19), dt.date(2005, 2, 20), dt.date(2005, 2, 21)}

FIRST_NAMES = [
    "Adrian", "Alvin", "Andre", "Bernard", "Calvin", "Cedric", "Corey", "Darius", "Dwayne", "Elliot",
    "Emmett", "Felix", "Garrett", "Gideon", "Hollis", "Isaiah", "Jalen", "Jarvis", "Keaton", "Lamar",
    "Lionel", "Malcolm", "Marcus", "Nolan", "Omar", "Orlin", "Quentin", "Rashad", "Reggie", "Roland",
    "Silas", "Terrell", "Tobias", "Ulric", "Vernon", "Wendell", "Xavier", "Yusuf", "Zeke", "Desmond",
]
LAST_NAMES = [
    "Abernathy", "Bellweather", "Brandvold", "Caskey", "Dunmore", "Ebbing", "Fairclough", "Galloway",
    "Hartigan", "Ivesdale", "Jessup", "Kettering", "Larkspur", "Mabry", "Norcross", "Oakhurst",
    "Pettibone", "Quarles", "Ravenell", "Stallworth", "Tillery", "Underhill", "Vantrease", "Whitlock",
    "Yarbrough", "Zeller", "Ashdown", "Brightwell", "Coldiron", "Drayton", "Eastwick", "Foxworth",
    "Greenlaw", "Holloway", "Inglewood", "Kimbrough", "Lockridge", "Merriwether", "Northcutt", "Pembrook",
]
POSITIONS = [("G", 72, 78, 180, 210), ("G-F", 77, 80, 205, 225), ("F", 79, 82, 215, 245),
             ("F-C", 81, 84, 235, 260), ("C", 83, 87, 245, 285)]


def zone_of(team):
    if team in EASTERN:
        return "E"
    if team in CENTRAL:
        return "C"
    if team in MOUNTAIN:
        return "M"
    return "P"


def matchups():
    """Every pair twice (home and away), plus twelve more games per team,
    six against near neighbours in division order at home and six away."""
    games = [(v, h) for h in range(30) for v in range(30) if v != h]
    order = [t for _, teams in DIVISIONS for t in teams]
    for k in range(1, 13):
        for p in range(30):
            host = order[p]
            guest = order[(p + k) % 30]
            games.append((guest, host))
    return games


def schedule(rng):
    games = matchups()
    rng.shuffle(games)
    remaining = {t: 82 for t in range(30)}
    days = []
    day = FIRST_DAY
    last_played = {}
    total_days = sum(1 for i in range((LAST_DAY - FIRST_DAY).days + 1)
                     if FIRST_DAY + dt.timedelta(i) not in NO_GAME_DAYS)
    while games:
        if day > LAST_DAY:
            raise SystemExit("schedule does not fit before %s" % LAST_DAY)
        if day in NO_GAME_DAYS:
            days.append((day, []))
            day += dt.timedelta(1)
            continue
        days_left = sum(1 for i in range((LAST_DAY - day).days + 1)
                        if day + dt.timedelta(i) not in NO_GAME_DAYS)
        target = max(1, round(len(games) / days_left * rng.uniform(0.6, 1.5)))
        if day.weekday() in (4, 5):
            target += 2
        playing = set()
        today = []
        # Teams with the most games left go first; rested teams before back-to-backs.
        for allow_back_to_back in (False, True):
            candidates = sorted(games, key=lambda g: -(remaining[g[0]] + remaining[g[1]]) + rng.random() * 6)
            for g in candidates:
                if len(today) >= target:
                    break
                v, h = g
                if v in playing or h in playing:
                    continue
                yesterday = day - dt.timedelta(1)
                if not allow_back_to_back and (last_played.get(v) == yesterday or last_played.get(h) == yesterday):
                    continue
                today.append(g)
                playing.update(g)
                games.remove(g)
            if len(today) >= target:
                break
        for v, h in today:
            last_played[v] = last_played[h] = day
            remaining[v] -= 1
            remaining[h] -= 1
        days.append((day, today))
        day += dt.timedelta(1)
    del total_days
    return days


def start_time(rng, day, home):
    if day.weekday() in (5, 6) and rng.random() < 0.25:
        return rng.choice(WEEKEND_AFTERNOON)
    return rng.choice(EVENING[zone_of(home)])


def season_lines(rng, days):
    lines = []
    for day, games in days:
        rows = [(start_time(rng, day, h), v, h) for v, h in games]
        if day == ALL_STAR_DAY:
            rows.append(("20:00", -1, -1))
        rows.sort(key=lambda r: (int(r[0].split(":")[0]), int(r[0].split(":")[1]), r[2]))
        for time, v, h in rows:
            lines.append("%d/%d/%d %s,%d,%d" % (day.month, day.day, day.year, time, v, h))
    return lines


def standings_lines(rng, days):
    strength = {t: rng.gauss(0, 0.55) for t in range(30)}
    won = {t: 0 for t in range(30)}
    lost = {t: 0 for t in range(30)}
    streak = {t: "" for t in range(30)}
    for _, games in days:
        for v, h in games:
            home_edge = strength[h] - strength[v] + 0.35
            p_home = 1 / (1 + 10 ** (-home_edge / 2.2))
            winner, loser = (h, v) if rng.random() < p_home else (v, h)
            won[winner] += 1
            lost[loser] += 1
            for t, mark in ((winner, "W"), (loser, "L")):
                n = int(streak[t][1:]) + 1 if streak[t].startswith(mark) else 1
                streak[t] = "%s%d" % (mark, n)
    lines = ['"2004-05"']
    for _, teams in DIVISIONS:
        ranked = sorted(teams, key=lambda t: (-won[t] / (won[t] + lost[t]), -won[t], TEAMS[t]))
        leader = ranked[0]
        for t in ranked:
            gb2 = (won[leader] - won[t]) + (lost[t] - lost[leader])
            if t == leader or gb2 == 0:
                gb = "-"
            elif gb2 % 2 == 0:
                gb = "%d" % (gb2 // 2)
            else:
                gb = "%d.5" % (gb2 // 2)
            lines.append('"%s",%d,%d,%s,%s' % (TEAMS[t], won[t], lost[t], gb, streak[t]))
    return lines


def roster_lines(rng):
    lines = []
    used_names = set()
    for team in range(30):
        count = rng.randint(12, 15)
        numbers = rng.sample([0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 20, 21, 22, 23,
                              24, 25, 30, 31, 32, 33, 34, 35, 40, 41, 42, 44, 45, 50, 52, 55], count)
        for number in numbers:
            while True:
                name = "%s %s" % (rng.choice(FIRST_NAMES), rng.choice(LAST_NAMES))
                if name not in used_names:
                    used_names.add(name)
                    break
            pos, hmin, hmax, wmin, wmax = rng.choice(POSITIONS)
            height = rng.randint(hmin, hmax)
            weight = rng.randint(wmin, wmax) // 5 * 5
            lines.append("%d,%d,%s,%s,%d-%d,%d" % (team, number, name, pos, height // 12, height % 12, weight))
    return lines


def write(path, lines):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    rng = random.Random(20041102)
    days = schedule(rng)
    write(os.path.join(out, "Season.dat"), season_lines(rng, days))
    write(os.path.join(out, "Standings.dat"), standings_lines(rng, days))
    write(os.path.join(out, "Roster.dat"), roster_lines(rng))


if __name__ == "__main__":
    main()
