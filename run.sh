#!/usr/bin/env bash
# The main job: installs what is missing, builds, installs Hoop Lane for the
# current user through its own installer (the silent variant,
# build/release/hoopLane-setup-silent.run), starts a local data server for this
# session and starts the installed Hoop Lane downloading from it (File >
# Download; the stored "Server" setting is not changed). Without a display it
# runs the installed Hoop Lane offscreen instead, saves a PNG of each tab and of
# its windows, downloads the standings and saves the Download window and the
# Standings tab after it, saves each page of the installer's wizard, prints the
# folders that hold them and ends. The data server stops when Hoop Lane ends.
#   HOOPLANE_SHOTS=DIR ./run.sh   puts the pictures in DIR (default build/screenshots)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hoopLane-setup zipwell-pack
setup=build/release/hoopLane-setup-silent.run

# The installer ends with 0 once it has installed (ExitStatus=1 in its setup.ini).
echo "Installing Hoop Lane with $setup"
"$setup"
# Where it went, as the installer itself expands it.
folder=$(build/release/bin/zipwell-pack --list "$setup" | sed -n 's/^; extraction folder: //p')
if [ ! -x "$folder/hoopLane" ]; then
  echo "run.sh: the installer left no hoopLane in \"$folder\"" >&2
  exit 1
fi

. scripts/local-data-server.sh
start_data_server handheld/resources/data

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$folder/hoopLane" --server "$DATA_SERVER"
  exit
fi

shots=$(realpath -m "${HOOPLANE_SHOTS:-build/screenshots}")
rm -rf "$shots"
echo "No display: saving Hoop Lane screenshots"
QT_QPA_PLATFORM=offscreen HOOPLANE_SCREENSHOTS="$shots" "$folder/hoopLane" --server "$DATA_SERVER" 2> >(grep -v -e 'This plugin does not support' -e 'XDG_RUNTIME_DIR not set' >&2)

# The pages of the installer's wizard, as Hoop Lane's installer shows them.
echo "Saving the pages of Hoop Lane's installer wizard"
scripts/wizard-screenshots.sh "$shots/wizard" build/release/hoopLane-setup.run >/dev/null 2> >(grep -v -e 'XDG_RUNTIME_DIR not set' >&2)
echo "$shots/wizard"
