#!/usr/bin/env python3
"""The failure reports and call-stack listings of the Windows build, under wine:
runs the stack-trace probe (tests/probes/stacktraceprobe.cpp) in each way it fails
and checks the report, the exit status and the frames listed, as
tests/stacktrace_test.cpp does on Linux.

    stack_listing_under_wine.py WINE stacktraceprobe.exe PROBE-SOURCE

The probe stands beside addr2line.exe, as the programs do in the zip. The source's
lines marked "// at:NAME" say where each listed call must be. Windows' own
difference: an abort ends the process with exit status 3. A last case hides the
symbol tool (CVL_ADDR2LINE names a program that does not exist): the report is then
followed by "CREATE PROCESS FAIL" and the tool's command line, and nothing is listed.
Prints one line per case and a summary; exits 1 if any case fails.
"""
import os
import re
import subprocess
import sys

ABORT_STATUS = 3
LISTING_HEAD = "*** Stack trace (line numbers are approximate):\n"
TOOL_MISSING = "CREATE PROCESS FAIL: "
MISSING_TOOL = "no-such-symbol-tool.exe"
FRAME = re.compile(r"^\*\*\* (\S+:\d+)\s+(.*)$")


def error_report(message):
    return ("\n***\n*** CORVANE C++ LIBRARY \n*** An ErrorException occurred during program "
            "execution: \n*** " + message + "\n***\n")


def signal_report_start(what):
    return "\n***\n*** CORVANE C++ LIBRARY\n*** " + what + " occurred"


FAILED_ON_PURPOSE = error_report("level3: failed on purpose")
CHAIN = [("level3", "level3"), ("level2", "level2"), ("level1", "level1")]

# scenario, the report in full ("exact") or its start ("start"), the innermost
# calls listed first as (function, marker of its position), and whether main() is
# the outermost call listed
CASES = [
    ("error-program", "exact", FAILED_ON_PURPOSE, CHAIN + [("main", "main")], True),
    ("error-thread", "exact", FAILED_ON_PURPOSE, CHAIN, False),
    ("error-gui", "exact", FAILED_ON_PURPOSE, CHAIN, False),
    ("string-argument", "exact", error_report("takesString: no good"),
     [("takesString", "takes-string")], True),
    ("null-write", "start", signal_report_start("A segmentation fault (SIGSEGV)"),
     [("writeThroughNull", "null-write")], True),
    ("abort", "start", signal_report_start("An abort error (SIGABRT)"),
     [("abortNow", "abort")], True),
]


def positions(source):
    """Marker name -> "stacktraceprobe.cpp:LINE", from the probe's source."""
    found = {}
    with open(source, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = re.search(r"// at:([\w-]+)", line)
            if m:
                found[m.group(1)] = "%s:%d" % (os.path.basename(source), number)
    return found


def run(wine, probe, scenario, env=None):
    result = subprocess.run([wine, probe], input=(scenario + "\n").encode(),
                            capture_output=True, timeout=300, env=env)
    return result.returncode, result.stderr.decode(errors="replace").replace("\r\n", "\n")


def check(wine, probe, at, scenario, kind, report_text, calls, main_last):
    status, err = run(wine, probe, scenario)
    problems = []
    report, head, listing = err.partition(LISTING_HEAD)
    if kind == "exact" and report != report_text:
        problems.append("report differs:\n%r\nexpected:\n%r" % (report, report_text))
    if kind == "start" and not report.startswith(report_text):
        problems.append("report does not start with %r:\n%r" % (report_text, report))
    if not head:
        problems.append("no call-stack listing:\n" + err)
    frames = [FRAME.match(line).groups() for line in listing.splitlines()
              if FRAME.match(line)]
    for i, (function, marker) in enumerate(calls):
        if i >= len(frames):
            problems.append("frame %d (%s) missing:\n%s" % (i, function, err))
            break
        position, name = frames[i]
        if position != at[marker] or not name.startswith(function):
            problems.append("frame %d is %s %s, expected %s %s()" %
                            (i, position, name, at[marker], function))
    if main_last and (not frames or frames[-1][1] != "main()"):
        problems.append("main() is not the outermost call listed:\n" + err)
    if TOOL_MISSING in err:
        problems.append("the symbol tool did not start:\n" + err)
    if status != ABORT_STATUS:
        problems.append("exit status %d, expected %d" % (status, ABORT_STATUS))
    return problems


def check_without_tool(wine, probe):
    env = dict(os.environ, CVL_ADDR2LINE=MISSING_TOOL)
    status, err = run(wine, probe, "error-program", env)
    problems = []
    lines = err.splitlines(keepends=True)
    complaint = [i for i, line in enumerate(lines) if line.startswith(TOOL_MISSING)]
    if not complaint or not lines[complaint[0] + 1].startswith(MISSING_TOOL + " -f "):
        problems.append("no complaint that the symbol tool cannot start:\n" + err)
    if not err.startswith(FAILED_ON_PURPOSE):
        problems.append("report differs:\n%r" % err)
    if LISTING_HEAD in err:
        problems.append("frames listed without the symbol tool:\n" + err)
    if status != ABORT_STATUS:
        problems.append("exit status %d, expected %d" % (status, ABORT_STATUS))
    return problems


def main():
    if len(sys.argv) != 4:
        print("usage: stack_listing_under_wine.py WINE stacktraceprobe.exe PROBE-SOURCE",
              file=sys.stderr)
        return 2
    wine, probe, source = sys.argv[1:]
    at = positions(source)
    results = [(case[0], check(wine, probe, at, *case)) for case in CASES]
    results.append(("without the symbol tool", check_without_tool(wine, probe)))
    failed = 0
    for name, problems in results:
        if problems:
            failed += 1
            print("failure report %s: FAILED" % name)
            for p in problems:
                print("  " + p.replace("\n", "\n  "))
        else:
            print("failure report %s: passed" % name)
    print("=== failure reports under wine: %d passed, %d failed" %
          (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
