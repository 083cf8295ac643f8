#!/usr/bin/env bash
# Loads one generated family file three ways and prints the figures side by side:
#   1. table_load_bench: time per LoadFromFile and MB/s (best of a few seconds of loads);
#   2. the peak resident memory of a process that loads the file once (table_load_bench limited
#      to one load), and of one that loads a two-line file (the process's own baseline);
#   3. Python's csv module reading the same file into a list of rows: whole-process time and
#      peak memory, and the time of the reading alone.
# usage: bench/measure_load.sh [build-dir] [records=65536] [fields=45]
# The build directory defaults to build-bench beside this folder and must hold the targets
# generate_family and table_load_bench. Needs /usr/bin/time (Debian package "time") and python3.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build-bench}" && pwd)
RECORDS=${2:-65536}
FIELDS=${3:-45}
GENERATE=$BUILD/bench/generate_family
BENCH=$BUILD/bench/table_load_bench
for tool in "$GENERATE" "$BENCH" /usr/bin/time; do
  [ -x "$tool" ] || { echo "missing: $tool" >&2; exit 1; }
done
# The interpreter itself, not a wrapper script that may stand in for it on the PATH.
PYTHON=$(python3 -c 'import sys; print(sys.executable)')

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FILE=$WORK/family.csv
TINY=$WORK/tiny.csv
"$GENERATE" "$FILE" "$RECORDS" "$FIELDS" >/dev/null
printf 'Device,RAM\r\nPIC10F200,16\r\n' >"$TINY"
BYTES=$(stat -c %s "$FILE")

echo "date:        $(date -u +%Y-%m-%dT%H:%MZ), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "file:        $RECORDS records x $FIELDS fields, $BYTES bytes ($(awk -v b="$BYTES" 'BEGIN{printf "%.1f", b/1048576}') MiB)"

echo
echo "== table_load_bench (LoadFromFile, table reused as the main window does; Time is wall, CPU is"
echo "   the thread's processor time, the steadier figure on a busy machine)"
"$BENCH" --family_file="$FILE" --benchmark_filter='^LoadFromFile' --benchmark_min_time=3 \
  --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '^LoadFromFile'

# One load: a minimum time this small makes the benchmark stop after its first iteration.
once() {
  /usr/bin/time -f '%e %U %S %M' -o "$WORK/time" "$@" >/dev/null 2>&1
  read -r wall user sys peak <"$WORK/time"
  printf '%-30s wall %6.2f s  user %5.2f s  sys %5.2f s  peak RSS %7.1f MiB\n' "$LABEL" "$wall" "$user" "$sys" \
    "$(awk -v k="$peak" 'BEGIN{print k/1024}')"
}
echo
echo "== one process per line (whole process: start, load, exit)"
LABEL="ours, two-line file" once "$BENCH" --family_file="$TINY" --benchmark_filter='^LoadFromFile' --benchmark_min_time=0.000001
LABEL="ours, one load" once "$BENCH" --family_file="$FILE" --benchmark_filter='^LoadFromFile' --benchmark_min_time=0.000001
READ_ROWS="import csv, sys; rows = list(csv.reader(open(sys.argv[1], encoding='cp1252')))"
LABEL="python, two-line file" once "$PYTHON" -c "$READ_ROWS" "$TINY"
LABEL="python csv, one read" once "$PYTHON" -c "$READ_ROWS" "$FILE"

echo
echo "== python csv, the reading alone (best of 3, $("$PYTHON" -c 'import platform; print(platform.python_version())'))"
"$PYTHON" - "$FILE" <<'EOF'
import csv, gc, os, sys, time
best_wall = best_cpu = None
for _ in range(3):
    wall, cpu = time.perf_counter(), time.process_time()
    rows = list(csv.reader(open(sys.argv[1], encoding='cp1252')))
    wall, cpu = time.perf_counter() - wall, time.process_time() - cpu
    best_wall = wall if best_wall is None else min(best_wall, wall)
    best_cpu = cpu if best_cpu is None else min(best_cpu, cpu)
    del rows
    gc.collect()
mib = os.path.getsize(sys.argv[1]) / 1048576
print(f"wall {best_wall * 1000:.0f} ms ({mib / best_wall:.1f} MiB/s), cpu {best_cpu * 1000:.0f} ms ({mib / best_cpu:.1f} MiB/s) per read")
EOF
