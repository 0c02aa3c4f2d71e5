#!/usr/bin/env bash
# Configures the release tree in build/ (warnings are errors) and builds it.
#   build.sh            everything: program, tests, benchmarks
#   build.sh program    only the program and its resources
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
if [ "${1:-all}" = program ]; then
    cmake --build build --parallel "$(nproc)" --target quillmere
else
    cmake --build build --parallel "$(nproc)"
fi
