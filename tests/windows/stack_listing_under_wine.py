#!/usr/bin/env python3
"""The failure report and its call-stack listing of the Windows build, under wine:
runs the stack-trace probe (tests/probes/stacktraceprobe.cpp) in each way it fails
and checks the report and the functions listed, innermost first, as
tests/stacktrace_test.cpp does on Linux.

    stack_listing_under_wine.py WINE stacktraceprobe.exe

Windows' own differences: an abort ends the process with exit status 3; uintptr_t
is unsigned long long. Frame positions (file:line) come from the symbol tool, which
a Windows machine does not have, so only the function names are checked.
Prints one line per case and a summary; exits 1 if any case fails.
"""
import subprocess
import sys

ABORT_STATUS = 3


def error_report(message):
    return ("\n***\n*** CORVANE C++ LIBRARY \n*** An ErrorException occurred during program "
            "execution: \n*** " + message + "\n***\n")


def signal_report_start(what):
    return "\n***\n*** CORVANE C++ LIBRARY\n*** " + what + " occurred"


LEVELS = ["(anonymous namespace)::level3(int)", "(anonymous namespace)::level2(int)",
          "(anonymous namespace)::level1(int)"]
FAILED_ON_PURPOSE = error_report("level3: failed on purpose")

# scenario, the report in full (exact) or its start (start), the innermost functions,
# whether main() is the outermost frame listed
CASES = [
    ("error-program", "exact", FAILED_ON_PURPOSE, LEVELS, True),
    ("error-thread", "exact", FAILED_ON_PURPOSE, LEVELS, False),
    ("error-gui", "exact", FAILED_ON_PURPOSE, LEVELS, False),
    ("string-argument", "exact", error_report("takesString: no good"),
     ["(anonymous namespace)::takesString(string)"], True),
    ("null-write", "start", signal_report_start("A segmentation fault (SIGSEGV)"),
     ["(anonymous namespace)::writeThroughNull(unsigned long long)"], True),
    ("abort", "start", signal_report_start("An abort error (SIGABRT)"),
     ["(anonymous namespace)::abortNow()"], True),
]


def split_listing(err):
    """The report without the listing, and the listing (header to closing ***)."""
    report, listing = [], []
    state = "before"
    for line in err.splitlines(keepends=True):
        if state == "before" and line.startswith("*** Stack trace"):
            state = "in"
        if state == "in":
            listing.append(line)
            if line.rstrip("\n") == "***":
                state = "after"
        else:
            report.append(line)
    return "".join(report), "".join(listing)


def listed_functions(listing):
    functions = []
    for line in listing.splitlines():
        if (line.startswith("*** Stack trace") or line == "***" or
                line == "*** (partial stack due to crash)" or not line.startswith("*** ")):
            continue
        rest = line[4:]
        gap = rest.find("  ")
        functions.append(rest if gap < 0 else rest[gap:].lstrip(" "))
    return functions


def check(wine, probe, scenario, kind, report_text, innermost, reaches_main):
    result = subprocess.run([wine, probe], input=(scenario + "\n").encode(),
                            capture_output=True, timeout=300)
    err = result.stderr.decode(errors="replace").replace("\r\n", "\n")
    report, listing = split_listing(err)
    problems = []
    if kind == "exact" and report != report_text:
        problems.append("report differs:\n%r\nexpected:\n%r" % (report, report_text))
    if kind == "start" and not report.startswith(report_text):
        problems.append("report does not start with %r:\n%r" % (report_text, report))
    if not listing.startswith("*** Stack trace (line numbers are approximate):\n"):
        problems.append("no listing:\n" + err)
    functions = listed_functions(listing)
    if functions[:len(innermost)] != innermost:
        problems.append("innermost frames %s, expected %s" % (functions[:len(innermost)], innermost))
    if reaches_main and (not functions or functions[-1] != "main()"):
        problems.append("outermost frame %s, expected main()" % (functions[-1:] or "none"))
    if result.returncode != ABORT_STATUS:
        problems.append("exit status %d, expected %d" % (result.returncode, ABORT_STATUS))
    return problems, listing


def main():
    if len(sys.argv) != 3:
        print("usage: stack_listing_under_wine.py WINE stacktraceprobe.exe", file=sys.stderr)
        return 2
    wine, probe = sys.argv[1], sys.argv[2]
    failed = 0
    for case in CASES:
        problems, listing = check(wine, probe, *case)
        if problems:
            failed += 1
            print("stack listing %s: FAILED" % case[0])
            for p in problems:
                print("  " + p.replace("\n", "\n  "))
            print("  the listing:\n  " + listing.replace("\n", "\n  "))
        else:
            print("stack listing %s: passed" % case[0])
    print("=== stack listings under wine: %d passed, %d failed" % (len(CASES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
