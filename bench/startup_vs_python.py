#!/usr/bin/env python3
"""The largest family as the user meets it, beside Python's csv module, from one run.

Generates a family file of 65,536 records by 45 fields (a third of the records with a blank
first field), starts the real Partscope offscreen in a temporary folder whose Partscope.ini
selects that family, and waits until the program writes "Selection" back, which it does right
after the table is loaded, cleaned, put in the grid and its columns fitted. Then Python's
csv.reader reads the same file into a list of rows in a process of its own. Prints both
times (process start to done), both peak resident memories, and their ratios.

With --small-records N (56, say) the same start on a family of N records runs in turns with
the large one, and the ratio of the two starts is printed: the share of the time that the
size of the family takes, beyond what any start costs.

usage: bench/startup_vs_python.py [build-dir] [--records N] [--fields N] [--rounds N] [--small-records N]
The build directory (default: build beside this folder) must hold Partscope and
bench/generate_family. With --rounds N > 1 each side runs N times and the best time and the
smallest peak are printed, which steadies the figures on a shared machine.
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
FAMILY = "PIC16 MCU"  # item 2 of the radio group
SELECTION_WRITTEN = b"Selection=2\r\n"


def peak_kib(pid):
    """The peak resident memory of a running process (VmHWM), in KiB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM for process %d" % pid)


def run_partscope(exe, folder, data):
    """Seconds from start until "Selection" is written back, and the peak RSS in KiB."""
    settings = folder / "Partscope.ini"
    # Stored in hexadecimal: the program writes it back in decimal once the family is shown.
    settings.write_bytes(b"[Partscope]\r\nMikroProgPath=" + os.fsencode(data) + b"/\r\nSelection=0x2\r\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    start = time.perf_counter()
    program = subprocess.Popen([exe], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        while True:
            if SELECTION_WRITTEN in settings.read_bytes():
                elapsed = time.perf_counter() - start
                break
            if program.poll() is not None:
                raise RuntimeError("Partscope ended by itself: " + program.stderr.read().decode(errors="replace"))
            if time.perf_counter() - start > 120:
                raise RuntimeError("Partscope did not write the selection within two minutes")
            time.sleep(0.001)
        peak = peak_kib(program.pid)
    finally:
        program.kill()
        program.wait()
    return elapsed, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=str(ROOT / "build"))
    parser.add_argument("--records", type=int, default=65536)
    parser.add_argument("--fields", type=int, default=45)
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--small-records", type=int, default=0)
    args = parser.parse_args()
    build = pathlib.Path(args.build).resolve()
    exe, generate = build / "Partscope", build / "bench" / "generate_family"
    for tool in (exe, generate):
        if not os.access(tool, os.X_OK):
            sys.exit(f"missing: {tool} (build the targets Partscope and generate_family)")

    with tempfile.TemporaryDirectory(prefix="partscope-bench-") as work:
        work = pathlib.Path(work)
        data = work / "data"
        data.mkdir()
        csv_file = data / (FAMILY + ".csv")
        subprocess.run([generate, csv_file, str(args.records), str(args.fields), str(1 / 3), "7"],
                       check=True, stdout=subprocess.DEVNULL)
        size = csv_file.stat().st_size
        print(machine_line())
        print(f"file:      {args.records} records x {args.fields} fields, a third blank, "
              f"{size / 1e6:.1f} MB")

        small_data = work / "small"
        if args.small_records:
            small_data.mkdir()
            subprocess.run([generate, small_data / (FAMILY + ".csv"), str(args.small_records), str(args.fields),
                            str(1 / 3), "7"], check=True, stdout=subprocess.DEVNULL)

        ours, theirs, small = [], [], []
        for _ in range(args.rounds):
            folder = work / "run"
            folder.mkdir(exist_ok=True)
            ours.append(run_partscope(exe, folder, data))
            theirs.append(run_python([csv_file]))
            if args.small_records:
                small.append(run_partscope(exe, folder, small_data))
        print_results("start to \"Selection\" written", ours, theirs)
        if small:
            large_time, small_time = min(t for t, _ in ours), min(t for t, _ in small)
            print(f"start on {args.small_records} records: {small_time:6.3f} s; "
                  f"the large start is {large_time / small_time:.2f} x that")


if __name__ == "__main__":
    main()
