#!/usr/bin/env bash
# Redraws the program's icons into "resources/Quillmere Resources" (about and splash icons at
# scales 1-3, the window icon sizes, AppIcon.ico and the settings document's DocIcon0.ico).
# The generated files are committed; run this only after changing scripts/artwork/.
# Needs the Qt 6 development files and the DejaVu fonts (fonts-dejavu-core) that ./run installs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
cmake -S "$root/scripts/artwork" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/make_artwork" "$root/resources/Quillmere Resources"
echo "Artwork written to resources/Quillmere Resources"
