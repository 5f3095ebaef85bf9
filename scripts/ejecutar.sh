#!/usr/bin/env bash
# Installs what the build needs, builds, and runs Zunar with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh build -DZUNAR_PRUEBAS=OFF -DZUNAR_BANCOS=OFF
# Without arguments: the pipeline probe on the simulated default world.
if [ "$#" -eq 0 ]; then set -- --sonda --segundos 4; fi
exec ./build/src/App/Zunar "$@"
