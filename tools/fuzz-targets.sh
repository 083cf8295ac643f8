# The fuzz targets of fuzz/ with the input size cap of each (fuzz/targets.txt), and how they
# are built and run; shared by tools/fuzz.sh and tools/fuzz-campaign.sh.
declare -A MAX_LEN=()
TARGETS=()
while read -r name _ cap; do
  [[ $name =~ ^[a-z] ]] || continue
  TARGETS+=("$name")
  MAX_LEN[$name]=$cap
done <"$ROOT/fuzz/targets.txt"

BUILD="$ROOT/build-fuzz"

# The fuzz build: clang with libFuzzer and the sanitizers, in build-fuzz/.
configure_fuzz_build() {
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DPARTSCOPE_FUZZ=ON
}

# run_fuzz_target TARGET CORPUS LOG [libFuzzer options...]: one target over its corpus folder
# with its size cap; an input that fails is kept in build-fuzz/artifacts/.
run_fuzz_target() {
  local target=$1 corpus=$2 log=$3
  shift 3
  "$BUILD/fuzz/fuzz_$target" "$@" -max_len="${MAX_LEN[$target]}" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$BUILD/artifacts/$target-" "$corpus" >"$log" 2>&1
}

# replay_full_stacks TARGET LOG: runs the input that a failed run of TARGET saved (named in its
# log) once more with the exact unwinder and whole allocation stacks, which the targets leave
# off for speed and level memory, and tells where that report went.
replay_full_stacks() {
  local unit
  unit=$(grep -oP 'Test unit written to \K\S+' "$2" | tail -n 1) || return 0
  [ -f "$unit" ] || return 0
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_context_size=64:fast_unwind_on_malloc=0" \
    "$BUILD/fuzz/fuzz_$1" "$unit" >"$unit.report" 2>&1 || true
  echo "(report with whole allocation stacks: $unit.report)"
}
