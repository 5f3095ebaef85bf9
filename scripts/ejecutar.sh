#!/usr/bin/env bash
# Installs the missing packages building and running need, builds the two programs, and runs Zunar
# with the arguments given. With nothing changed it installs, configures and links nothing.
# ZUNAR_CARPETA names the build folder (build); ZUNAR_INSTALAR=0 skips the package check.
set -euo pipefail
cd "$(dirname "$0")/.."
carpeta="${ZUNAR_CARPETA:-build}"
if [ "${ZUNAR_INSTALAR:-1}" != 0 ]; then bash scripts/instalar-dependencias.sh; fi
# A new folder builds without the tests and benchmarks (scripts/probar.sh turns them on); a folder
# configured before keeps its options, and only the programs are built.
opciones=()
if [ ! -f "$carpeta/CMakeCache.txt" ]; then opciones=(-DZUNAR_PRUEBAS=OFF -DZUNAR_BANCOS=OFF); fi
ZUNAR_OBJETIVOS="Zunar ZunarWidgets" bash scripts/compilar.sh "$carpeta" "${opciones[@]}"
if [ "${ZUNAR_SOLO_CONFIGURAR:-0}" = 1 ]; then exit 0; fi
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
exec "$(cd "$carpeta" && pwd)/src/App/Zunar" "$@"
