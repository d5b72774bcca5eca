#!/usr/bin/env python3
"""Writes the election transcripts' stdin and expected files from election_report.py.

Run from tests/instructor/e2e: python3 tools/compose_election_cases.py
The menu text is taken from the menu-invalid-choices case of tests/e2e.
"""
import subprocess, sys, os
MENU = open("../../e2e/menu-invalid-choices/expected-stdout").read()
MENU = MENU[:MENU.index("Enter your choice: ") + len("Enter your choice: ")]
LOADING = "Just a moment... loading shape files... \n"
def rep(mode, years):
    t = subprocess.run([sys.executable, "tools/election_report.py", "../../../res/Elections/Data", mode] + [str(y) for y in years], capture_output=True, text=True, check=True).stdout
    o, e = t.split("\f\n")
    return o, e
def write(case, stdin, out, err):
    os.makedirs(case, exist_ok=True)
    open(f"{case}/stdin", "w").write(stdin)
    open(f"{case}/expected-stdout", "w").write(out)
    open(f"{case}/expected-stderr", "w").write(err)
P = "Enter an election year (1828 - 2016): "
# choice 4
o1, e1 = rep("simplified", [1828]); o2, e2 = rep("simplified", [2016])
assert not e1 and not e2
out = MENU + P*7 + o1 + LOADING + "Another year? " + P + o2 + "Another year? " + MENU + "Have a nice day!\n"
err = "Please enter a valid election year.\n"*3 + "Illegal integer format. Try again.\n"*2 + "Please enter a valid election year.\n"
write("election-simplified-years", "4\n1827\n2017\n1830\nabc\n\n-1828\n1828\ny\n2016\nn\n7\n", out, err)
# choice 5
o, e = rep("historical", [1960]); assert not e
write("election-historical-1960", "5\n1960\nn\n7\n", MENU + P + o + LOADING + "Another year? " + MENU + "Have a nice day!\n", "")
o, e = rep("historical", [2016]); assert not e
write("election-2016-pictures", "5\n2016\ny\n2016\nn\n7\n",
      MENU + P + o + LOADING + "Another year? " + P + o + "Another year? " + MENU + "Have a nice day!\n", "")
# choice 6
years = list(range(1828, 2017, 4))
o, e = rep("walk", years)
first = o.index("Press ENTER")
o = o[:first] + LOADING + o[first:]
write("election-all-years", "6\n" + "\n"*48 + "7\n", MENU + o + MENU + "Have a nice day!\n", e)
