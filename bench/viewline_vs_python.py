#!/usr/bin/env python3
"""A view run from a script, without a window, beside Python's csv module, from one run.

Generates nine families of 65,536 records by 45 fields (a third of the records with a blank
first field, a different seed for each), then times the real Partscope printing the issue's
example view over all of them with --list (process start to its end, standard output read
through a pipe), beside a Python process that reads the same nine files with csv.reader into
lists of rows; then one family's --count beside Python reading that one file. The generated
files call the CAN column "ECAN", so the example's CAN filter is written for that title.
Prints both times, both peaks and their ratios, and whether each is within its bar.

usage: bench/viewline_vs_python.py [build-dir] [--records N] [--rounds N]
The build directory (default: build beside this folder) must hold Partscope and
bench/generate_family. With --rounds N > 1 each side runs N times and the best figures are kept.
"""
import argparse
import os
import pathlib
import subprocess
import sys
import tempfile
import time

from python_reference import machine_line, print_results, run_python

ROOT = pathlib.Path(__file__).resolve().parent.parent
FAMILIES = ["PIC10 MCU", "PIC12 MCU", "PIC16 MCU", "PIC18 MCU", "PIC24F MCU", "PIC24H MCU",
            "dsPIC30 MCU", "dsPIC33 MCU", "PIC32 MCU"]
EXAMPLE = ["--all-families", "--filter", "ECAN=>=1", "--filter", "Progr (Kb)=>=64",
           "--filter", "Pins=<=28", "--sort", "Progr (Kb)", "--list"]
ONE_FAMILY = ["--family", "PIC18 MCU", "--count"]


def run_partscope(program, arguments, data, folder):
    """Seconds from the start to the end of the program, its peak RSS in KiB and its output."""
    env = {k: v for k, v in os.environ.items() if k not in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY")}
    start = time.perf_counter()
    child = subprocess.Popen([program, *arguments, "--data-dir", data], cwd=folder, env=env,
                             stdout=subprocess.PIPE)
    output = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError(f"Partscope {' '.join(arguments)} failed")
    return elapsed, usage.ru_maxrss, output


def measure(what, rounds, program, arguments, data, folder, files, bar):
    ours, theirs, output = [], [], b""
    for _ in range(rounds):
        seconds, peak, output = run_partscope(program, arguments, data, folder)
        ours.append((seconds, peak))
        theirs.append(run_python(files))
    lines = output.count(b"\n")
    print_results(f"{what} ({lines} lines printed)", ours, theirs)
    ratio = min(t for t, _ in ours) / min(t for t, _ in theirs)
    print(f"bar:       {bar:.1f} x, {'met' if ratio <= bar else 'MISSED'}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=str(ROOT / "build"))
    parser.add_argument("--records", type=int, default=65536)
    parser.add_argument("--rounds", type=int, default=1)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    program, generate = build / "Partscope", build / "bench" / "generate_family"
    for tool in (program, generate):
        if not os.access(tool, os.X_OK):
            sys.exit(f"missing: {tool} (build the targets Partscope and generate_family)")

    with tempfile.TemporaryDirectory(prefix="partscope-bench-") as work:
        data = pathlib.Path(work) / "families"
        folder = pathlib.Path(work) / "script"  # no settings file: nothing is read or written there
        data.mkdir()
        folder.mkdir()
        files = [data / (family + ".csv") for family in FAMILIES]
        for seed, csv_file in enumerate(files, start=1):
            subprocess.run([generate, csv_file, str(args.records), "45", str(1 / 3), str(seed)],
                           check=True, stdout=subprocess.DEVNULL)
        size = sum(f.stat().st_size for f in files)
        print(machine_line())
        print(f"files:     9 x {args.records} records x 45 fields, a third blank, {size / 1e6:.1f} MB\n")
        print("partscope " + " ".join(EXAMPLE))
        measure("the example view over all families", args.rounds, program, EXAMPLE, data, folder, files, 0.1)
        print("partscope " + " ".join(ONE_FAMILY))
        measure("one family's count", args.rounds, program, ONE_FAMILY, data, folder,
                [data / "PIC18 MCU.csv"], 0.2)


if __name__ == "__main__":
    main()
