#!/usr/bin/env bash
# Configures and builds into the folder given (default: build). Extra arguments go to CMake.
set -euo pipefail
cd "$(dirname "$0")/.."
carpeta="${1:-build}"; shift || true
extra=()
if [ "${CI:-}" = "true" ]; then extra+=(-DZUNAR_ERRORES=ON); fi
cmake -S . -B "$carpeta" -G Ninja "${extra[@]}" "$@"
cmake --build "$carpeta" -j"$(nproc)"
