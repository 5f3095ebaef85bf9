#!/usr/bin/env bash
# Installs the missing packages building, running and testing need, builds everything the tests
# need, and runs the whole suite, whatever the build folder was configured for before
# (scripts/ejecutar.sh leaves the tests off); a run that finds no test fails.
# ZUNAR_CARPETA names the build folder (build); ZUNAR_INSTALAR=0 skips the package check.
set -euo pipefail
cd "$(dirname "$0")/.."
carpeta="${ZUNAR_CARPETA:-build}"
if [ "${ZUNAR_INSTALAR:-1}" != 0 ]; then bash scripts/instalar-dependencias.sh --pruebas; fi
# The benchmarks are configured (clang-tidy reads them) but built only when asked: no test runs them.
bash scripts/compilar.sh "$carpeta" -DZUNAR_PRUEBAS=ON -DZUNAR_BANCOS=ON
if [ "${ZUNAR_SOLO_CONFIGURAR:-0}" = 1 ]; then exit 0; fi
bash scripts/correr-pruebas.sh "$carpeta" 300
