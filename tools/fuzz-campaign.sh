#!/usr/bin/env bash
# A long campaign: each named target (all by default) in turn, on one core, until it has made
# the given number of runs or spent the given minutes; then the inputs it found that add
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

failed=()
for target in "${TARGETS[@]}"; do
  cmake --build "$BUILD" --target "fuzz_$target" --parallel 1 >/dev/null
  seeds="$ROOT/tests/fuzz/$target"
  corpus="$logs/$target.corpus"
  rm -rf "$corpus" && mkdir -p "$corpus" "$seeds"
  cp -r "$seeds/." "$corpus/"
  echo "=== $target"
  if ! run_fuzz_target "$target" "$corpus" "$logs/$target.log" -runs="$runs" -max_total_time=$((minutes * 60)); then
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
