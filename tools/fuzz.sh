#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz/ and runs each one over a
# copy of its seed corpus from tests/fuzz/<target>/.
#
#   tools/fuzz.sh [runs]         each target for a fixed number of runs (default 2000)
#   tools/fuzz.sh --minutes N    each target for N minutes, one after the other
#
# Exits non-zero when a target crashes or breaks one of its checks; the input that did it is
# kept in build-fuzz/artifacts/ (add it to tests/fuzz/<target>/ as a regression seed).
source "$(dirname "$0")/common.sh"

usage() { echo "usage: $0 [runs] | --minutes N" >&2; exit 2; }

runs=2000
minutes=""
case "${1:-}" in
  "") ;;
  --minutes) [[ "${2:-}" =~ ^[0-9]+$ ]] || usage; minutes=$2 ;;
  *) [[ "$1" =~ ^[0-9]+$ ]] || usage; runs=$1 ;;
esac

source "$ROOT/tools/fuzz-targets.sh"

ensure_packages clang-14 libclang-rt-14-dev

configure_fuzz_build
# Only the targets and the libraries they link, not the program, its tests or benchmarks.
cmake --build "$BUILD" --target fuzz_targets --parallel "$(nproc)"

work=$(mktemp -d "${TMPDIR:-/tmp}/partscope-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$BUILD/artifacts"

failed=()
for target in "${TARGETS[@]}"; do
  corpus="$work/$target"
  mkdir -p "$corpus"
  if [ -d "$ROOT/tests/fuzz/$target" ]; then cp -r "$ROOT/tests/fuzz/$target/." "$corpus/"; fi
  if [ -n "$minutes" ]; then limit=(-max_total_time=$((minutes * 60))); else limit=(-runs="$runs"); fi
  echo "=== $target"
  log="$work/$target.log"
  if run_fuzz_target "$target" "$corpus" "$log" "${limit[@]}"; then
    grep -E '^#[0-9]+[[:space:]]+DONE|^Done ' "$log" || tail -n 3 "$log"
  else
    # The check that failed, the sanitizer's report and where the input went.
    grep -E -A 1 'FUZZ_CHECK' "$log" | head -n 20 || true
    grep -E 'ERROR: (Address|Undefined|Leak)Sanitizer|runtime error|SUMMARY|uncaught exception|Test unit written' "$log" |
      head -n 20 || true
    echo "(full log: $BUILD/artifacts/$target.log)"
    cp "$log" "$BUILD/artifacts/$target.log"
    replay_full_stacks "$target" "$log"
    failed+=("$target")
  fi
done

if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "All fuzz targets passed."
