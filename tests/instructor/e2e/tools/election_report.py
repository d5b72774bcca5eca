#!/usr/bin/env python3
"""Writes the expected text of election transcripts from the data files alone.

The cheapest win is found here by a recursion written from the rules of the
report (carry a state with a strict majority of its popular votes; on a tie
between carrying and skipping a state, skip it; the carried states listed from
the last in file order to the first), and checked against each file's own
reference minimum, which its generator computed by a different method.

Usage: election_report.py DATA_DIR MODE YEAR...   (MODE: simplified, historical, walk)
Prints "stdout" and "stderr" sections separated by a line holding only \f.
"""
import functools
import sys

INF = float("inf")


def load(data_dir, year, simplified):
    with open(f"{data_dir}/{year}.csv", encoding="latin-1") as f:
        lines = f.read().split("\n")
    header = lines[0].split(",")
    states = []
    for line in lines[1:]:
        if line.strip():
            name, _code, ev, pv = line.split(",")
            states.append((name, int(ev), int(pv)))
    if simplified:
        return states[:10], int(header[2])
    return states, int(header[1])


def cheapest(states):
    total = sum(ev for _, ev, _ in states)

    @functools.lru_cache(maxsize=None)
    def best(i, need):
        if need <= 0:
            return 0, ()
        if i == len(states):
            return INF, ()
        skip = best(i + 1, need)
        name, ev, pv = states[i]
        cost, used = best(i + 1, need - ev)
        if cost != INF and cost + pv // 2 + 1 < skip[0]:
            return cost + pv // 2 + 1, used + (states[i],)
        return skip

    sys.setrecursionlimit(10000)
    return best(0, total // 2 + 1)


def commas(n):
    return f"{n:,}"


def report(out, err, states, expected):
    cost, used = cheapest(states)
    assert cost == expected, (cost, expected)
    total_pv = sum(pv for _, _, pv in states)
    total_ev = sum(ev for _, ev, _ in states)
    earned = sum(ev for _, ev, _ in used)
    out.append(f"Total votes cast that year: {commas(total_pv)}\n")
    out.append(f"Minimum needed to win:      {commas(cost)} (Correct)\n")
    out.append(f"Electoral votes that year:  {total_ev}\n")
    out.append(f"Electoral votes you'd earn: {earned} ")
    if total_ev < 2 * earned:
        out.append("(A majority)\n")
    else:
        err.append("(That isn't a majority!)\n")
    out.append("You'd carry these states: \n")
    for k, (name, ev, _) in enumerate(used, 1):
        word = "elector" if ev == 1 else "electors"
        out.append(f"{name} ({ev} {word})".rjust(35))
        if k % 2 == 0:
            out.append("\n")
    out.append("\n")


def main():
    data_dir, mode, years = sys.argv[1], sys.argv[2], sys.argv[3:]
    out, err = [], []
    for year in years:
        if mode == "walk":
            out.append(f"Year: {year}\n")
        states, expected = load(data_dir, year, mode == "simplified")
        report(out, err, states, expected)
        if mode == "walk":
            out.append("Press ENTER to continue... ")
    sys.stdout.write("".join(out) + "\f\n" + "".join(err))


if __name__ == "__main__":
    main()
