#!/usr/bin/env python3
"""Runs the end-to-end transcripts (tests/e2e) against the Windows build of the
terminal program under wine, the way tests/e2e/e2erunner.cpp runs them on Linux.

    e2e_under_wine.py WINE PROGRAM.exe CASE_DIR...

What differs from the Linux runner, all of it the platform's:
  - the program's lines end in CR LF; they are compared as LF;
  - its own folder is named as wine shows it (Z: and the Linux path, with / or \\);
  - like a call-stack listing, the complaint that the symbol tool (addr2line.exe,
    shipped beside the programs) could not be started is left out, for a copy of
    the program in a folder without it;
  - an abort ends a Windows process with exit status 3, so "signal 6" means 3;
  - a copy of the program in a fresh folder ("beside-program") has the DLLs and
    Qt's plugin folders beside it, as Windows needs.
Pixel checks of saved pictures read the colour with ImageMagick's convert.
Prints one line per case and a summary; exits 1 if any case differs.
"""
import os
import shutil
import subprocess
import sys
import tempfile

STACK_HEADER = b"*** Stack trace"
TOOL_MISSING = b"CREATE PROCESS FAIL: "
# How Windows ends a process that called abort.
SIGNAL_STATUS = {"signal 6": "3"}
CASE_TIMEOUT_SECONDS = 600
# Cases of a situation that cannot arise on Windows, with the reason.
NOT_ON_WINDOWS = {
    "e2e_watch-without-display": "Windows always has its window system (no DISPLAY to miss)",
}


def windows_path(path):
    """The path as a program under wine sees a Linux path: on drive Z:."""
    return "Z:" + os.path.realpath(path)


def drop_stack_traces(text):
    """Leaves out call-stack listings, and in their place the complaint that the
    symbol tool could not be started (its line and the tool's command line): the
    tool ships beside the programs, and a copy moved elsewhere goes without it."""
    kept = []
    in_listing = False
    skip_command = False
    for line in text.split(b"\n"):
        if in_listing:
            in_listing = line != b"***"
            continue
        if skip_command:
            skip_command = False
            continue
        if line.startswith(STACK_HEADER):
            in_listing = True
            continue
        if line.startswith(TOOL_MISSING):
            skip_command = True
            continue
        kept.append(line)
    return b"\n".join(kept)


def mark_program_dir(text, program):
    folder = windows_path(os.path.dirname(program))
    for form in (folder, folder.replace("/", "\\")):
        text = text.replace(form.encode(), b"@PROGRAM_DIR@")
    return text


def first_difference(what, expected, actual):
    want = expected.split(b"\n")
    got = actual.split(b"\n")
    i = 0
    while i < len(want) and i < len(got) and want[i] == got[i]:
        i += 1
    return "%s differs at line %d:\n  expected: %r\n  actual:   %r" % (
        what, i + 1, want[i] if i < len(want) else "(end)", got[i] if i < len(got) else "(end)")


def read(path, default=None):
    if default is not None and not os.path.exists(path):
        return default
    with open(path, "rb") as f:
        return f.read()


def pixel_colour(picture, x, y):
    out = subprocess.run(["convert", picture, "-format", "%%[hex:u.p{%d,%d}]" % (x, y), "info:"],
                         capture_output=True, check=True).stdout.decode().strip()
    return "#" + out[:6].upper()


def check_pictures(case_dir, folder):
    problems = []
    path = os.path.join(case_dir, "expected-pictures")
    if not os.path.exists(path):
        return problems
    for raw in read(path).decode().splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "files":
            want = sorted(words[1:])
            got = sorted(os.listdir(folder))
            if want != got:
                problems.append("saved pictures differ: expected %s; actual %s" % (want, got))
        elif words[0] == "pixel" and len(words) == 5:
            picture = os.path.join(folder, words[1])
            x, y = int(float(words[2])), int(float(words[3]))
            if not os.path.exists(picture):
                problems.append("picture %s is missing" % words[1])
                continue
            actual = pixel_colour(picture, x, y)
            if actual != words[4].upper():
                problems.append("%s at (%d, %d): expected %s, actual %s" %
                                (words[1], x, y, words[4], actual))
        else:
            problems.append("bad line in expected-pictures: " + line)
    return problems


def relocate(program, case_dir, home):
    """A copy of the program in a fresh folder holding only the case's beside-program files."""
    beside = os.path.join(case_dir, "beside-program")
    copy = os.path.join(home, os.path.basename(program))
    shutil.copy2(program, copy)
    # Windows loads a program's DLLs from its own folder: they go with the copy (the
    # plugin folders hold DLLs only, no data).
    source = os.path.dirname(program)
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if name.lower().endswith(".dll"):
            shutil.copy2(path, home)
        elif name in ("platforms", "styles", "imageformats"):
            shutil.copytree(path, os.path.join(home, name))
    shutil.copytree(beside, home, dirs_exist_ok=True)
    return copy


def run_case(wine, program, case_dir):
    expected_status = read(os.path.join(case_dir, "expected-status"), b"0").decode().strip()
    expected_status = SIGNAL_STATUS.get(expected_status, expected_status)
    with tempfile.TemporaryDirectory() as pictures, tempfile.TemporaryDirectory() as home:
        if os.path.isdir(os.path.join(case_dir, "beside-program")):
            program = relocate(program, case_dir, home)
        args = []
        if os.path.exists(os.path.join(case_dir, "args")):
            for line in read(os.path.join(case_dir, "args")).decode().splitlines():
                args.append(line.replace("@PICTURES@", windows_path(pictures)))
        result = subprocess.run([wine, program] + args, cwd=case_dir,
                                input=read(os.path.join(case_dir, "stdin")),
                                capture_output=True, timeout=CASE_TIMEOUT_SECONDS)
        out = mark_program_dir(result.stdout.replace(b"\r\n", b"\n"), program)
        err = mark_program_dir(drop_stack_traces(result.stderr.replace(b"\r\n", b"\n")), program)
        problems = []
        for what, name, actual in (("standard output", "expected-stdout", out),
                                   ("standard error", "expected-stderr", err)):
            expected = read(os.path.join(case_dir, name))
            if expected != actual:
                problems.append(first_difference(what, expected, actual))
        if str(result.returncode) != expected_status:
            problems.append("exit status: expected %s, actual %d" %
                            (expected_status, result.returncode))
        problems += check_pictures(case_dir, pictures)
        return problems


def main():
    if len(sys.argv) < 4:
        print("usage: e2e_under_wine.py WINE PROGRAM.exe CASE_DIR...", file=sys.stderr)
        return 2
    wine, program = sys.argv[1], os.path.realpath(sys.argv[2])
    failed = []
    cases = sys.argv[3:]
    skipped = 0
    for case_dir in cases:
        name = "e2e_" + os.path.basename(os.path.normpath(case_dir))
        if name in NOT_ON_WINDOWS:
            skipped += 1
            print("%s: skipped: %s" % (name, NOT_ON_WINDOWS[name]))
            continue
        try:
            problems = run_case(wine, program, os.path.realpath(case_dir))
        except (OSError, subprocess.SubprocessError) as ex:
            problems = ["could not run: %s" % ex]
        if problems:
            failed.append(name)
            print("%s: FAILED" % name)
            for p in problems:
                print("  " + p.replace("\n", "\n  "))
        else:
            print("%s: passed" % name)
    print("=== e2e under wine: %d passed, %d failed, %d skipped" %
          (len(cases) - len(failed) - skipped, len(failed), skipped))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
