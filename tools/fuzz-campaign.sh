#!/usr/bin/env bash
# A long campaign: each named target (all by default) on a core of its own, as many at once as
# there are cores, until it has made the given number of runs or spent the given minutes; then the inputs it found that add
# coverage and are under 4 KB are merged into its seed folder tests/fuzz/<target>/. Builds the
# targets in build-fuzz/ as tools/fuzz.sh does; the logs stay in build-fuzz/campaign/.
#
#   tools/fuzz-campaign.sh RUNS MINUTES [target...]
source "$(dirname "$0")/common.sh"
source "$ROOT/tools/fuzz-targets.sh"

[[ "${1:-}" =~ ^[0-9]+$ && "${2:-}" =~ ^[0-9]+$ ]] || { echo "usage: $0 RUNS MINUTES [target...]" >&2; exit 2; }
runs=$1 minutes=$2
shift 2
(($#)) && TARGETS=("$@")

[ -f "$BUILD/build.ninja" ] || configure_fuzz_build
logs="$BUILD/campaign"
mkdir -p "$logs" "$BUILD/artifacts"

# Built first, one after another; then each target runs on a core of its own, at most as many
# at once as there are cores; then each one's new inputs are merged into its seeds.
for target in "${TARGETS[@]}"; do cmake --build "$BUILD" --target "fuzz_$target" >/dev/null; done

campaign() {
  local target=$1 corpus="$logs/$1.corpus"
  rm -rf "$corpus" && mkdir -p "$corpus" "$ROOT/tests/fuzz/$target"
  cp -r "$ROOT/tests/fuzz/$target/." "$corpus/"
  if run_fuzz_target "$target" "$corpus" "$logs/$target.log" -runs="$runs" -max_total_time=$((minutes * 60)); then
    echo 0 >"$logs/$target.status"
  else
    echo 1 >"$logs/$target.status"
  fi
}
for target in "${TARGETS[@]}"; do
  while (($(jobs -rp | wc -l) >= $(nproc))); do wait -n; done
  campaign "$target" &
done
wait

failed=()
for target in "${TARGETS[@]}"; do
  seeds="$ROOT/tests/fuzz/$target"
  corpus="$logs/$target.corpus"
  echo "=== $target"
  if [ "$(cat "$logs/$target.status")" != 0 ]; then
    failed+=("$target")
    grep -E 'FUZZ_CHECK|ERROR:|SUMMARY|Test unit written' "$logs/$target.log" | head -n 10 || true
    replay_full_stacks "$target" "$logs/$target.log"
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb' "$logs/$target.log" || true
  find "$corpus" -type f -size +4k -delete
  "$BUILD/fuzz/fuzz_$target" -merge=1 -max_len="${MAX_LEN[$target]}" -timeout=20 "$seeds" "$corpus" \
    >"$logs/$target.merge.log" 2>&1 || failed+=("$target (merge)")
  grep -E 'MERGE-OUTER: [0-9]+ new files' "$logs/$target.merge.log" || true
done

if ((${#failed[@]})); then
  echo "FAILED: ${failed[*]}" >&2
  exit 1
fi
