#!/usr/bin/env bash
# Installs Hoop Lane's data for the current user, as its installer does:
# copies the bundled data files into $XDG_DATA_HOME/hoopLane and records that
# folder as "Install" in the user's settings ($XDG_CONFIG_HOME/Vestrel/hoopLane.conf).
# Other settings are kept. The season file is always replaced; standings and
# rosters are copied only when missing, so a newer download stays.
#   scripts/install-hooplane.sh BINDIR
set -euo pipefail
cd "$(dirname "$0")/.."
bindir=${1:?usage: scripts/install-hooplane.sh BINDIR}
data=handheld/resources/data
target="${XDG_DATA_HOME:-$HOME/.local/share}/hoopLane"

for f in Season.dat Standings.dat Roster.dat; do
  [ -f "$data/$f" ] || { echo "install-hooplane: $data/$f is missing" >&2; exit 1; }
done
mkdir -p "$target"
install -m 0644 "$data/Season.dat" "$target/Season.dat"
for f in Standings.dat Roster.dat; do
  [ -e "$target/$f" ] || install -m 0644 "$data/$f" "$target/$f"
done
"$bindir/hoopLaneRegister" "$target"
