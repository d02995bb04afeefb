#!/usr/bin/env bash
# The main job: installs what is missing, builds, installs Hoop Lane for the
# current user with its bundled data, starts a local data server for this
# session and starts Hoop Lane downloading from it (File > Download; the
# stored "Server" setting is not changed). Without a display it runs Hoop Lane
# offscreen instead, saves a PNG of each tab and of the Options, Calendar and
# About windows, downloads the standings and saves the Download window and
# the Standings tab after it, prints the folder that holds them and ends. The
# data server stops when Hoop Lane ends.
#   HOOPLANE_SHOTS=DIR ./run.sh   puts the pictures in DIR (default build/screenshots)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hoopLane hoopLaneRegister
bin=build/release/bin
scripts/install-hooplane.sh "$bin"
. scripts/local-data-server.sh
start_data_server handheld/resources/data

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$bin/hoopLane" --server "$DATA_SERVER"
  exit
fi

shots=$(realpath -m "${HOOPLANE_SHOTS:-build/screenshots}")
rm -rf "$shots"
echo "No display: saving Hoop Lane screenshots"
QT_QPA_PLATFORM=offscreen HOOPLANE_SCREENSHOTS="$shots" "$bin/hoopLane" --server "$DATA_SERVER" 2> >(grep -v -e 'This plugin does not support' -e 'XDG_RUNTIME_DIR not set' >&2)
