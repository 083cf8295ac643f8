"""What the benchmarks against Python share: Python's csv module reading family files, as the
reference process, and the lines that say on what machine and under what load they ran."""
import os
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


def load_average():
    return " ".join(open("/proc/loadavg").read().split()[:3])


def machine_line():
    return (f"date:      {time.strftime('%Y-%m-%dT%H:%MZ', time.gmtime())}, {os.cpu_count()} cores, "
            f"load average {load_average()}")
