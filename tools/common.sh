# Shared by ./run.sh and ./test.sh: install what is missing, then configure and build.
set -euo pipefail

# librsvg2-bin renders the icon sizes; cpack's Debian package needs file and dpkg-dev
# (dpkg-shlibdeps works out its dependencies).
PACKAGES=(cmake g++ ninja-build qt6-base-dev qt6-charts-dev qt6-svg-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-liberation2 fonts-dejavu-core python3 librsvg2-bin dpkg-dev file)

ensure_packages() {
  local missing=() pkg
  for pkg in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing+=("$pkg")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
  fi
}

# build DIR [cmake options...]: configure a new folder, and an existing one when the options
# differ from those it was last configured with; then build only what changed (only the targets
# named in BUILD_TARGETS, where it is set). Where ccache is installed it is used, with paths
# taken relative to the tree, so that other checkouts of the project on the same machine share
# what it has compiled.
build() {
  local dir=$1; shift
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$ROOT"
    set -- -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "$@"
  fi
  local stamp="$dir/partscope-configure-options" options="$*"
  if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$options" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
    printf '%s' "$options" >"$stamp"
  fi
  local targets=()
  for target in ${BUILD_TARGETS:-}; do targets+=(--target "$target"); done
  cmake --build "$dir" --parallel "$(nproc)" "${targets[@]}"
}

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
