#!/usr/bin/env python3
"""The failure reports of the Windows build, under wine: runs the stack-trace probe
(tests/probes/stacktraceprobe.cpp) in each way it fails and checks the report, the
exit status and what becomes of the call-stack listing on a machine without the
symbol tool (addr2line), as tests/stacktrace_test.cpp does on Linux.

    stack_listing_under_wine.py WINE stacktraceprobe.exe

Windows' own differences: an abort ends the process with exit status 3. Windows has
no addr2line unless MinGW is installed, so the symbol tool cannot be started: the
report is followed by "CREATE PROCESS FAIL" and the tool's command line, and no
frames are listed. (The cross binutils' addr2line, started through wine, gives the
program no output; listing frames under wine is not checked here.)
Prints one line per case and a summary; exits 1 if any case fails.
"""
import subprocess
import sys

ABORT_STATUS = 3
TOOL_MISSING = "CREATE PROCESS FAIL: "
TOOL_COMMAND = "addr2line.exe -f -i -C -s -p -e "


def error_report(message):
    return ("\n***\n*** CORVANE C++ LIBRARY \n*** An ErrorException occurred during program "
            "execution: \n*** " + message + "\n***\n")


def signal_report_start(what):
    return "\n***\n*** CORVANE C++ LIBRARY\n*** " + what + " occurred"


FAILED_ON_PURPOSE = error_report("level3: failed on purpose")

# scenario, and the report in full ("exact") or its start ("start")
CASES = [
    ("error-program", "exact", FAILED_ON_PURPOSE),
    ("error-thread", "exact", FAILED_ON_PURPOSE),
    ("error-gui", "exact", FAILED_ON_PURPOSE),
    ("string-argument", "exact", error_report("takesString: no good")),
    ("null-write", "start", signal_report_start("A segmentation fault (SIGSEGV)")),
    ("abort", "start", signal_report_start("An abort error (SIGABRT)")),
]


def check(wine, probe, scenario, kind, report_text):
    result = subprocess.run([wine, probe], input=(scenario + "\n").encode(),
                            capture_output=True, timeout=300)
    err = result.stderr.decode(errors="replace").replace("\r\n", "\n")
    lines = err.splitlines(keepends=True)
    report = "".join(line for i, line in enumerate(lines)
                     if not line.startswith(TOOL_MISSING) and
                     not (i > 0 and lines[i - 1].startswith(TOOL_MISSING)))
    problems = []
    if kind == "exact" and report != report_text:
        problems.append("report differs:\n%r\nexpected:\n%r" % (report, report_text))
    if kind == "start" and not report.startswith(report_text):
        problems.append("report does not start with %r:\n%r" % (report_text, report))
    complaint = [i for i, line in enumerate(lines) if line.startswith(TOOL_MISSING)]
    if not complaint or not lines[complaint[0] + 1].startswith(TOOL_COMMAND):
        problems.append("no complaint that the symbol tool cannot start:\n" + err)
    if "*** Stack trace" in err:
        problems.append("frames listed without the symbol tool:\n" + err)
    if result.returncode != ABORT_STATUS:
        problems.append("exit status %d, expected %d" % (result.returncode, ABORT_STATUS))
    return problems, err


def main():
    if len(sys.argv) != 3:
        print("usage: stack_listing_under_wine.py WINE stacktraceprobe.exe", file=sys.stderr)
        return 2
    wine, probe = sys.argv[1], sys.argv[2]
    failed = 0
    for case in CASES:
        problems, _ = check(wine, probe, *case)
        if problems:
            failed += 1
            print("failure report %s: FAILED" % case[0])
            for p in problems:
                print("  " + p.replace("\n", "\n  "))
        else:
            print("failure report %s: passed" % case[0])
    print("=== failure reports under wine: %d passed, %d failed" % (len(CASES) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
