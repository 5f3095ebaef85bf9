#!/usr/bin/env bash
# Builds the tests/fuzz harnesses with clang and libFuzzer (everything instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a bounded time from its seeds
# and regression inputs. Seconds per harness: the first argument, else ZUNAR_SEGUNDOS_DE_FUZZ, else 30;
# "--solo-compilar" only builds them.
# Findings are written to build-fuzz/hallazgos/; a crashing input makes the script fail. Standard
# input is /dev/null: a world file may name any path as its sound, /dev/stdin too.
set -euo pipefail
cd "$(dirname "$0")/.."
solo_compilar=0
if [ "${1:-}" = --solo-compilar ]; then solo_compilar=1; shift; fi
segundos="${1:-${ZUNAR_SEGUNDOS_DE_FUZZ:-30}}"
compilador="$(bash scripts/clang.sh || true)"
if [ -z "$compilador" ]; then
  echo "fuzz: no hay clang++; nada que hacer"
  exit 0
fi
arneses=(mundo sonido preferencias documento entrada)
objetivos="${arneses[*]/#/fuzz_}"
# -O1, as libFuzzer's own guide builds: instrumented code compiles far quicker than at -O2 and runs
# nearly as many inputs a second; -g1 keeps the line numbers of a finding's report.
ZUNAR_OBJETIVOS="$objetivos" bash scripts/compilar.sh build-fuzz -DCMAKE_CXX_COMPILER="$compilador" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" -DZUNAR_FUZZ=ON -DZUNAR_BANCOS=OFF
if [ "$solo_compilar" = 1 ]; then exit 0; fi
mkdir -p build-fuzz/hallazgos
# The harnesses write each input to a file, and saves sync it: on tmpfs that costs nothing.
base=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then base=/dev/shm; fi
# The harnesses run side by side, as many at a time as there are cores; each one's output is shown
# when it ends.
corre() {
  local arnes="$1" corpus="build-fuzz/corpus/$1" temporal estado=0
  mkdir -p "$corpus"
  local entradas=()
  if [ -d "tests/fuzz/semillas/$arnes" ]; then entradas+=("tests/fuzz/semillas/$arnes"); fi
  if [ -d "tests/fuzz/regresiones/$arnes" ]; then entradas+=("tests/fuzz/regresiones/$arnes"); fi
  # New inputs go to the first folder (the build's corpus); the others are read only.
  temporal="$(mktemp -d "$base/zunar-fuzz.XXXXXX")"
  TMPDIR="$temporal" "build-fuzz/tests/fuzz/fuzz_$arnes" -max_total_time="$segundos" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/hallazgos/$arnes-" "$corpus" "${entradas[@]}" </dev/null || estado=1
  rm -rf "$temporal"
  return "$estado"
}
a_la_vez="$(nproc)"
fallo=0
pendientes=()
termina_uno() {
  local arnes="${pendientes[0]}"
  pendientes=("${pendientes[@]:1}")
  wait "${pids[$arnes]}" || { echo "== fuzz $arnes: FALLÓ"; fallo=1; }
  echo "== fuzz $arnes: ${segundos} s"
  cat "build-fuzz/fuzz-$arnes.log"
}
declare -A pids
for arnes in "${arneses[@]}"; do
  [ "${#pendientes[@]}" -ge "$a_la_vez" ] && termina_uno
  corre "$arnes" > "build-fuzz/fuzz-$arnes.log" 2>&1 &
  pids[$arnes]=$!
  pendientes+=("$arnes")
done
while [ "${#pendientes[@]}" -gt 0 ]; do termina_uno; done
exit "$fallo"
