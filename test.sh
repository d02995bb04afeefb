#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh          the release preset
#   ./test.sh asan     the same under AddressSanitizer + UndefinedBehaviorSanitizer
#   ./test.sh debug
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}
case "$preset" in
  release|debug|asan) ;;
  *) echo "usage: ./test.sh [release|debug|asan]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j"$(nproc)"
