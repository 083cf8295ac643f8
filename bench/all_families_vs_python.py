#!/usr/bin/env python3
"""All families shown, as the user meets it, beside Python's csv module, from one run.

Generates nine families of 65,536 records by 45 fields (a third of the records with a blank
first field, a different seed for each), then in a process of its own opens the real main
window (offscreen) on them and ticks "All families", timing the click until the count shows
the total (all_families_bench's BM_ToggleInWindow, one toggle in a fresh process), with the
process's peak resident memory. Beside it, a Python process reads the same nine files with
csv.reader into lists of rows. Prints both times, both peaks and their ratios.

usage: bench/all_families_vs_python.py [build-dir] [--records N] [--rounds N]
The build directory (default: build beside this folder) must hold bench/all_families_bench and
bench/generate_family. With --rounds N > 1 each side runs N times and the best figures are
kept.
"""
import argparse
import json
import os
import pathlib
import subprocess
import sys
import tempfile

from python_reference import machine_line, print_results, run_python

ROOT = pathlib.Path(__file__).resolve().parent.parent
FAMILIES = ["PIC10 MCU", "PIC12 MCU", "PIC16 MCU", "PIC18 MCU", "PIC24F MCU", "PIC24H MCU",
            "dsPIC30 MCU", "dsPIC33 MCU", "PIC32 MCU"]


def run_partscope(bench, data):
    """Seconds from the click until the count shows the total, and the process's peak RSS in KiB."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([bench, f"--families_dir={data}", "--benchmark_filter=BM_ToggleInWindow",
                          "--benchmark_min_time=0.000001", "--benchmark_format=json"],
                         env=env, check=True, capture_output=True, text=True).stdout
    result = json.loads(out)["benchmarks"][0]
    if result.get("error_occurred"):
        raise RuntimeError(result.get("error_message"))
    return result["real_time"] / 1000, result["peak_rss_MiB"] * 1024, int(result["rows"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=str(ROOT / "build"))
    parser.add_argument("--records", type=int, default=65536)
    parser.add_argument("--rounds", type=int, default=1)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    bench, generate = build / "bench" / "all_families_bench", build / "bench" / "generate_family"
    for tool in (bench, generate):
        if not os.access(tool, os.X_OK):
            sys.exit(f"missing: {tool} (build the targets all_families_bench and generate_family)")

    with tempfile.TemporaryDirectory(prefix="partscope-bench-") as work:
        data = pathlib.Path(work)
        files = [data / (family + ".csv") for family in FAMILIES]
        for seed, csv_file in enumerate(files, start=1):
            subprocess.run([generate, csv_file, str(args.records), "45", str(1 / 3), str(seed)],
                           check=True, stdout=subprocess.DEVNULL)
        size = sum(f.stat().st_size for f in files)
        print(machine_line())
        print(f"files:     9 x {args.records} records x 45 fields, a third blank, {size / 1e6:.1f} MB")

        ours, theirs, rows = [], [], 0
        for _ in range(args.rounds):
            seconds, peak, rows = run_partscope(bench, data)
            ours.append((seconds, peak))
            theirs.append(run_python(files))
        print_results(f"toggle to the count of {rows} devices", ours, theirs)


if __name__ == "__main__":
    main()
