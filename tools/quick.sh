#!/usr/bin/env bash
# The edit-compile-test loop: builds what changed in build/ (as ./test.sh builds it) and runs
# every test but those labelled slow and system. Arguments go to ctest, e.g.
#   tools/quick.sh -R EditFile        only the tests whose names match
#   tools/quick.sh -L unit            only the tests without a window
# ./test.sh stays the one command that runs everything.
source "$(dirname "$0")/common.sh"
build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release
cd "$ROOT/build"
ctest --output-on-failure --timeout 300 -j "$(nproc)" -LE 'slow|system' "$@"
