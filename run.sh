#!/usr/bin/env bash
# The main job: installs what is missing, builds, and shows the bundled season.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release/bin
data=handheld/resources/data
for view in standings today team roster season; do
  echo "== $view"
  "$bin/hooplane-data" show "$data" "$view" --date 11/02/2004
done
