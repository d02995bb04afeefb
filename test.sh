#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   ./test.sh          the release preset
#   ./test.sh asan     the same under AddressSanitizer + UndefinedBehaviorSanitizer
#   ./test.sh debug
#   ./test.sh fuzz     builds the fuzz targets (clang) and runs each on its seeds for
#                      FUZZ_SECONDS seconds (default 60); see scripts/run-fuzzers.sh
set -euo pipefail
cd "$(dirname "$0")"
preset=${1:-release}
case "$preset" in
  release|debug|asan|fuzz) ;;
  *) echo "usage: ./test.sh [release|debug|asan|fuzz]" >&2; exit 2 ;;
esac
scripts/install-deps.sh
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
cmake --preset "$preset"
cmake --build --preset "$preset"
if [[ $preset == fuzz ]]; then
  exec scripts/run-fuzzers.sh
fi
ctest --preset "$preset" -j"$(nproc)"
