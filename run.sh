#!/usr/bin/env bash
# Installs what is missing, builds, and starts Partscope in the working folder work/. On its
# first run there, Partscope itself writes work/Partscope.ini pointing at the sample data.
source "$(dirname "$0")/tools/common.sh"
ensure_packages
build "$ROOT/build" -DCMAKE_BUILD_TYPE=Release
mkdir -p "$ROOT/work"
cd "$ROOT/work"
exec "$ROOT/build/Partscope"
