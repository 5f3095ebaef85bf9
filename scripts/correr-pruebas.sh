#!/usr/bin/env bash
# Runs a build folder's whole suite through CTest as the test command and CI do:
#   bash scripts/correr-pruebas.sh FOLDER TIMEOUT_SECONDS [CTEST_ARGUMENTS...]
# (further arguments go to CTest, such as "-LE Xvfb" to leave a label out).
# CTest runs ZUNAR_PRUEBAS_POR_NUCLEO tests per core at once: one on four cores or more, two on fewer.
# Most tests wait far more than they compute (windows under Xvfb, a private PipeWire, child
# processes): on two cores one per core leaves half the CPU idle, and the tests wait for their
# events rather than for a fixed time, so a loaded core only makes them slower.
# The real-program tests drive windows against the clock: on a loaded machine one can miss a
# window in time. A failing test is run again, three times in all; failing every time fails the run,
# and so does a run that finds no test.
# Afterwards it lists the slowest tests and every test that needed another try; CTest's whole
# output stays in FOLDER/Testing/salida-de-ctest.txt.
set -euo pipefail
carpeta="$1" limite="$2"
shift 2
por_nucleo=1
if [ "$(nproc)" -lt 4 ]; then por_nucleo=2; fi
por_nucleo="${ZUNAR_PRUEBAS_POR_NUCLEO:-$por_nucleo}"
# Each test's guard times (CTest's: 300 s a test, a minute more per test of a suite; and the waits
# inside the tests, tests/apoyo/Esperas.h) are for the release build on four cores or more; a longer
# limit (the instrumented build's 600) stretches every guard alike, and fewer than four cores twice.
# A guard only stops a fault from hanging the run: a passing test takes no longer for it.
factor=$(((limite + 299) / 300))
if [ "$(nproc)" -lt 4 ]; then factor=$((factor * 2)); fi
export ZUNAR_FACTOR_DE_TIEMPO="${ZUNAR_FACTOR_DE_TIEMPO:-$factor}"
salida="$carpeta/Testing/salida-de-ctest.txt"
mkdir -p "$carpeta/Testing"
estado=0
ctest --test-dir "$carpeta" -j"$(($(nproc) * por_nucleo))" --output-on-failure --no-tests=error --timeout "$limite" \
  --repeat until-pass:3 "$@" 2>&1 | tee "$salida" || estado=$?

# A result line: "  12/561 Test #519: Suite.Test ....   Passed   16.52 sec" (a try run again
# carries no count), or "***Failed", "***Timeout", "***Exception: SegFault" in place of "Passed".
echo "== slowest tests"
# awk reads all of sort's output: head leaving early would kill sort with SIGPIPE and, under
# pipefail, fail a run whose tests all passed.
sed -nE 's/^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: ([^ ]+) \.+ +Passed +([0-9.]+) sec.*/\3 s  \2/p' "$salida" |
  sort -rn | awk 'NR <= 10'
echo "== tests tried again"
awk '
  match($0, /Test +#[0-9]+: [^ ]+ \.+/) {
    split(substr($0, RSTART, RLENGTH), partes, " "); nombre = partes[3]
    resto = substr($0, RSTART + RLENGTH)
    if (resto ~ /^ *Passed/) paso[nombre] = 1
    else if (resto ~ /^\*\*\*(Failed|Timeout|Exception)/) { sub(/^\*+/, "", resto); sub(/ +[0-9.]+ sec.*/, "", resto); fallos[nombre]++; como[nombre] = resto }
  }
  END {
    for (n in fallos) { printf "%s: %d failed tr%s (%s), %s\n", n, fallos[n], (fallos[n] > 1 ? "ies" : "y"), como[n], ((n in paso) ? "then passed" : "failed"); hubo = 1 }
    if (!hubo) print "none"
  }' "$salida" | sort
exit "$estado"
