#!/usr/bin/env python3
"""Writes res/Elections/Data/<year>.csv for every presidential election 1828-2016.

Inputs (public returns, kept in the shared data folder):
  source-1828-2016/<year>.json   electoral and popular votes per state and candidate
  1976-2016-president.csv        popular votes per state and candidate, with the
                                 state's total votes cast (`totalvotes`)

Each output file is
  <year>,<minimum to win with all states>,<minimum to win with the first ten states>
  <state name>,<postal code>,<electoral votes>,<popular votes>
  ...
with the states in ascending order of name. The two minima come from a bottom-up
knapsack over (electoral votes reached -> fewest popular votes), written here on
its own so that it checks the program's memoized solver independently.

Usage: make_election_data.py [--source DIR] [--out DIR]
"""

import argparse
import csv
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_SOURCE = os.path.normpath(os.path.join(REPO, "..", "shared", "data", "elections"))
DEFAULT_OUT = os.path.join(REPO, "res", "Elections", "Data")

YEARS = range(1828, 2017, 4)
FIRST_CSV_YEAR = 1976
SIMPLIFIED_STATES = 10

# Misspelled in the 1828-2016 returns.
NAME_FIXES = {"Distric of Columbia": "District of Columbia"}

# Electors the returns leave out or miscount, from the official electoral counts:
#  - 1832 Maryland: two electors did not vote; the state had 10.
#  - 1864 Nevada: one elector was snowbound and did not vote; the state had 3.
#  - 1872 Arkansas and Louisiana: their votes were rejected by Congress and the
#    returns list only "Election irregularities"; they had 6 and 8 electors.
#  - 2000 District of Columbia: one elector abstained; the District had 3.
#  - 2016 Washington: three faithless electors voted for a candidate not listed;
#    the state had 12.
ELECTOR_FIXES = {
    (1832, "Maryland"): 10,
    (1864, "Nevada"): 3,
    (1872, "Arkansas"): 6,
    (1872, "Louisiana"): 8,
    (2000, "District of Columbia"): 3,
    (2016, "Washington"): 12,
}

# One row of the 1976-2016 returns carries a transposed state total (967019);
# every other row of the state, and the sum of its candidates, give 697019.
TOTAL_VOTE_FIXES = {
    (2000, "Nebraska"): 697019,
}

# Popular votes the 1828-1975 returns list as 0 for a state that did vote:
#  - 1964 District of Columbia, its first presidential vote: Johnson 169,796 and
#    Goldwater 28,801, together 198,597 (the official canvass).
POPULAR_VOTE_FIXES = {
    (1964, "District of Columbia"): 198597,
}


def whole(text, what):
    if not text.isdigit():
        sys.exit(f"not a whole number for {what}: {text!r}")
    return int(text)


def read_csv_totals(path):
    """(year, state) -> total votes cast, and state -> postal code."""
    totals = {}
    postal = {}
    with open(path, newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            year = int(row["year"])
            state = row["state"]
            postal[state] = row["state_po"]
            total = int(row["totalvotes"])
            key = (year, state)
            if key in TOTAL_VOTE_FIXES:
                total = TOTAL_VOTE_FIXES[key]
            if key in totals and totals[key] != total:
                sys.exit(f"conflicting totalvotes for {key}: {totals[key]} and {total}")
            totals[key] = total
    return totals, postal


def read_year(source, year, totals):
    """[(name, electoral, popular)] for one year, in ascending order of name."""
    with open(os.path.join(source, "source-1828-2016", f"{year}.json"), encoding="utf-8") as f:
        votes = json.load(f)["votes"]
    states = []
    for raw_name, entry in votes.items():
        if raw_name == "Total":
            continue
        name = NAME_FIXES.get(raw_name, raw_name)
        electoral_part = entry.get("electoral", {})
        if (year, name) in ELECTOR_FIXES:
            electoral = ELECTOR_FIXES[(year, name)]
        else:
            electoral = sum(whole(v, f"{year} {name} electoral")
                            for v in electoral_part.values())
        popular_part = entry.get("popular", {})
        if year >= FIRST_CSV_YEAR:
            if (year, name) not in totals:
                sys.exit(f"no total votes for {year} {name}")
            popular = totals[(year, name)]
        elif (year, name) in POPULAR_VOTE_FIXES:
            popular = POPULAR_VOTE_FIXES[(year, name)]
        elif "status" in popular_part:
            popular = 0  # no popular vote that year (electors chosen by the legislature...)
        else:
            popular = sum(whole(v, f"{year} {name} popular") for v in popular_part.values())
        if electoral <= 0:
            sys.exit(f"no electors for {year} {name}")
        states.append((name, electoral, popular))
    states.sort(key=lambda s: s[0])
    return states


def votes_to_win(popular):
    return popular // 2 + 1


def minimum_to_win(states):
    """Fewest popular votes that carry a strict majority of the electoral votes."""
    total = sum(s[1] for s in states)
    target = total // 2 + 1
    infinity = float("inf")
    # best[v]: fewest popular votes that reach exactly v electoral votes.
    best = [infinity] * (total + 1)
    best[0] = 0
    for _, electoral, popular in states:
        cost = votes_to_win(popular)
        for v in range(total, electoral - 1, -1):
            if best[v - electoral] + cost < best[v]:
                best[v] = best[v - electoral] + cost
    return min(best[target:])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", default=DEFAULT_SOURCE)
    parser.add_argument("--out", default=DEFAULT_OUT)
    args = parser.parse_args()

    totals, postal = read_csv_totals(os.path.join(args.source, "1976-2016-president.csv"))
    os.makedirs(args.out, exist_ok=True)
    for year in YEARS:
        states = read_year(args.source, year, totals)
        lines = [f"{year},{minimum_to_win(states)},"
                 f"{minimum_to_win(states[:SIMPLIFIED_STATES])}"]
        for name, electoral, popular in states:
            if name not in postal:
                sys.exit(f"no postal code for {name}")
            lines.append(f"{name},{postal[name]},{electoral},{popular}")
        with open(os.path.join(args.out, f"{year}.csv"), "w", encoding="utf-8",
                  newline="\n") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
