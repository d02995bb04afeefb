#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build on its seeds, one after the other.
#   scripts/run-fuzzers.sh [name-regex]
# FUZZ_SECONDS   seconds per target (default 60)
# FUZZ_OPTIONS   more libFuzzer options, e.g. "-max_len=65536" (default 8192, the
#                archive target 131072) or "-jobs=1"
# Needs `cmake --preset fuzz && cmake --build --preset fuzz` first (./test.sh fuzz
# does both). Inputs worth keeping go to build/fuzz/corpus/<target>, logs to
# build/fuzz/logs/<target>.log, inputs that fail to build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/fuzz
seconds=${FUZZ_SECONDS:-60}
filter=${1:-.}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [[ ! -f $build/fuzzers.txt ]]; then
  echo "run-fuzzers: $build/fuzzers.txt is missing; build the fuzz preset first" >&2
  exit 2
fi

failed=()
ran=0
while read -r name seeds options; do
  [[ $name =~ $filter ]] || continue
  corpus=$build/corpus/$name
  artifacts=$build/artifacts/$name/
  log=$build/logs/$name.log
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  echo "== $name: $seconds s on $seeds"
  # The first folder receives new inputs; the seeds in the source tree stay as they are.
  # shellcheck disable=SC2086
  if "$build/bin/$name" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts" $options ${FUZZ_OPTIONS:-} \
      "$corpus" "$seeds" >"$log" 2>&1; then
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  else
    echo "!! $name failed; the end of $log:"
    tail -n 40 "$log"
    failed+=("$name")
  fi
  ran=$((ran + 1))
done <"$build/fuzzers.txt"

if ((ran == 0)); then
  echo "run-fuzzers: no target matches '$filter'" >&2
  exit 2
fi
if ((${#failed[@]} > 0)); then
  echo "run-fuzzers: failed: ${failed[*]} (inputs in $build/artifacts/)" >&2
  exit 1
fi
echo "run-fuzzers: $ran targets ran clean"
