#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once as built for use, once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails the run; then
# the tests of the parallel paths under ThreadSanitizer.
source "$(dirname "$0")/tools/common.sh"
# The printing tests need a print service (CTest starts and stops it); the install and package tests check their files
# with desktop-file-validate, appstreamcli and lintian.
ensure_packages cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils \
  desktop-file-utils appstream lintian

# Optimised without debug information: the tests need no debugger, and it builds faster.
build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release
(cd "$ROOT/build" && ctest --output-on-failure --timeout 300 -j "$(nproc)")

build "$ROOT/build-asan" -DCMAKE_BUILD_TYPE=Release -DPARTSCOPE_SANITIZE=ON
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd "$ROOT/build-asan" && ctest --output-on-failure --timeout 600 -j "$(nproc)")

# The parallel paths (a large file read in two halves, all families, the families the
# alternatives read) under ThreadSanitizer, where any report fails the run; only their tests are
# built. Reports wholly inside Qt are left out
# (tools/tsan-suppressions.txt); without suppress_equal_addresses=0 the sanitizer's own
# bookkeeping of reports takes minutes.
BUILD_TARGETS="table_tests explore_tests" build "$ROOT/build-tsan" -DCMAKE_BUILD_TYPE=Release \
  -DPARTSCOPE_THREAD_SANITIZE=ON
export TSAN_OPTIONS="suppressions=$ROOT/tools/tsan-suppressions.txt:suppress_equal_addresses=0"
(cd "$ROOT/build-tsan" && ctest --output-on-failure --timeout 600 -j "$(nproc)" \
  -R '^(CsvTableHalves|CsvTableQuotedLineBreaks|AllFamiliesTest|FamilyDevices|BackgroundReadTest|FileOpenReadTest)\.')

# Every fuzz target for a short, fixed number of runs over its seeds.
"$ROOT/tools/fuzz.sh"
