#!/usr/bin/env bash
# Installs what is missing, builds, and starts Partscope in a working folder whose
# settings point at the sample data (the settings are written only the first time).
source "$(dirname "$0")/tools/common.sh"
ensure_packages
build "$ROOT/build"
work="$ROOT/work"
mkdir -p "$work"
if [ ! -f "$work/Partscope.ini" ]; then
  printf '[Partscope]\r\nMikroProgPath=%s/\r\nSelection=2\r\n' "$ROOT/data" >"$work/Partscope.ini"
fi
cd "$work"
exec "$ROOT/build/Partscope"
