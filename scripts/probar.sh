#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh build
# The real-program tests drive windows under Xvfb against the clock: on a loaded machine one can miss
# a window in time. A failing test is run again, three times in all; failing every time fails the run.
ctest --test-dir build -j"$(nproc)" --output-on-failure --timeout 300 --repeat until-pass:3
