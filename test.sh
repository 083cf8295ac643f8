#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
source "$(dirname "$0")/tools/common.sh"
ensure_packages xvfb cups cups-client cups-bsd printer-driver-cups-pdf poppler-utils
build "$ROOT/build"
export QT_QPA_PLATFORM=offscreen
cd "$ROOT/build"
ctest --output-on-failure --timeout 300 -j "$(nproc)"
