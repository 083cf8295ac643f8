"""What the benchmarks against Python share: Python's csv module reading family files, as the
reference process, and the lines that say on what machine and under what load they ran."""
import os
import platform
import subprocess
import sys
import time

PYTHON_READ = ("import csv, sys\n"
               "tables = [list(csv.reader(open(name, encoding='cp1252', newline=''))) for name in sys.argv[1:]]\n")


def run_python(files):
    """Seconds for a Python process that reads the files with csv.reader into lists of rows, and
    its peak RSS in KiB."""
    start = time.perf_counter()
    child = subprocess.Popen([sys.executable, "-c", PYTHON_READ, *map(str, files)])
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise RuntimeError("python csv.reader failed")
    return elapsed, usage.ru_maxrss


def print_results(what, ours, theirs):
    """Prints both sides' best time and peak RSS (KiB), each side given as (seconds, KiB) per
    round, with their ratios and the load average after."""
    our_time, our_peak = min(t for t, _ in ours), min(p for _, p in ours)
    py_time, py_peak = min(t for t, _ in theirs), min(p for _, p in theirs)
    best = f" (best of {len(ours)})" if len(ours) > 1 else ""
    print(f"Partscope: {what} {our_time:6.3f} s, peak RSS {our_peak / 1024:6.1f} MiB{best}")
    print(f"Python {platform.python_version()} csv.reader: whole process {py_time:6.3f} s, "
          f"peak RSS {py_peak / 1024:6.1f} MiB{best}")
    print(f"ratios:    time {our_time / py_time:.2f} x, memory {our_peak / py_peak:.2f} x")
    print(f"load average after: {load_average()}")


def load_average():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def machine_line():
    return (f"date:      {time.strftime('%Y-%m-%dT%H:%MZ', time.gmtime())}, {os.cpu_count()} cores, "
            f"load average {load_average()}")
