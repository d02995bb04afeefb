#!/usr/bin/env bash
# Renders each page of the installer's wizard window offscreen into PNGs.
#   scripts/wizard-screenshots.sh [FOLDER [INSTALLER]]   (default: build/screenshots/wizard)
# With INSTALLER, the pages show that installer's configuration (its name,
# introduction, link and folder); without, a built-in example.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build/screenshots/wizard}
mkdir -p "$folder"
cmake --preset release >/dev/null
cmake --build --preset release --target zipwell-wizard-shots >/dev/null
QT_QPA_PLATFORM=offscreen build/release/bin/zipwell-wizard-shots "$folder" ${2:+"$2"}
