#!/usr/bin/env bash
# Installs what the build needs, builds, and runs Zunar with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh build -DZUNAR_PRUEBAS=OFF -DZUNAR_BANCOS=OFF
# Without arguments: the program with its main window open when there is a display to show it on,
# else the pipeline probe, which needs none.
if [ "$#" -eq 0 ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    set -- --ventana
  else
    echo "ejecutar.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset), so the audio pipeline probe runs instead of the program." >&2
    set -- --sonda --segundos 4
  fi
fi
exec ./build/src/App/Zunar "$@"
