#!/usr/bin/env bash
# Sets up, builds and then starts Karvo ("run") or runs every test headless ("test").
# Installs from Debian's packages only what is missing; safe to run again.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KARVO_BUILD_DIR:-$here/build}"
mode="${1:-run}"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6
  qt6-base-private-dev
  libgl-dev libxkbcommon-dev
  libcurl4-openssl-dev libcups2-dev libssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  python3 python3-dbfread poppler-utils
  fonts-liberation fontconfig
  locales
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# KARVO_SANITIZE=ON builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (into
# build-sanitize/ unless KARVO_BUILD_DIR says otherwise); any report fails the run.
sanitize="${KARVO_SANITIZE:-OFF}"
if [ "$sanitize" = "ON" ]; then
  build="${KARVO_BUILD_DIR:-$here/build-sanitize}"
  # The build runs its own tools (tables, sounds, test discovery): they report too.
  export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$here/tests/sanitize/lsan.supp:print_suppressions=0"
fi

build_all() {
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  local extra=()
  # Benchmarks measure nothing useful under the sanitizers.
  [ "$sanitize" = "ON" ] && extra=(-DKARVO_SANITIZE=ON -DKARVO_BUILD_BENCHMARKS=OFF)
  # A compiler cache, where the machine has one, only makes rebuilds faster.
  local launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${KARVO_BUILD_TYPE:-RelWithDebInfo}" \
    -DKARVO_WERROR="$werror" "${launcher[@]}" "${extra[@]}"
  cmake --build "$build" --parallel "${KARVO_JOBS:-$(nproc)}"
}

case "$mode" in
  run)
    install_missing
    build_all
    exec "$build/app/karvo"
    ;;
  test)
    install_missing
    build_all
    export QT_QPA_PLATFORM=offscreen
    cd "$build"
    ctest --output-on-failure --parallel "$(nproc)" --timeout 600
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
