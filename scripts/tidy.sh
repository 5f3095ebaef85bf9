#!/usr/bin/env bash
# Runs clang-tidy over the build's translation units under src/, tests/ and bench/, most recently
# changed files first, for at most the given seconds (first argument, else 600); files left when
# the time is up are counted, not checked. Any finding fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-600}"
carpeta="${2:-build}"
tidy="$(command -v clang-tidy-14 || command -v clang-tidy)"
salida="$(mktemp -d)"
trap 'rm -rf "$salida"' EXIT

# Every unit of the compilation database in our folders, then the same list ordered by the last
# commit that touched each (newest first); units git has not seen go first.
mapfile -t unidades < <(python3 -c '
import json, os, sys
raiz = os.getcwd()
for e in json.load(open(sys.argv[1])):
    f = os.path.relpath(os.path.join(e["directory"], e["file"]), raiz)
    if f.split("/")[0] in ("src", "tests", "bench"): print(f)
' "$carpeta/compile_commands.json" | sort -u)
mapfile -t recientes < <(git log --format= --name-only 2>/dev/null | awk 'NF && !visto[$0]++')
python3 - "$salida/orden" "${#unidades[@]}" "${unidades[@]}" "${recientes[@]}" <<'PY'
import sys
destino, n = sys.argv[1], int(sys.argv[2])
unidades, recientes = sys.argv[3:3 + n], sys.argv[3 + n:]
rango = {f: i for i, f in enumerate(recientes)}
orden = sorted(unidades, key=lambda f: rango.get(f, -1))
open(destino, "w").write("".join(f + "\0" for f in orden))
PY

touch "$salida/revisados" "$salida/sin-revisar" "$salida/fallas"
export HASTA=$(( $(date +%s) + segundos )) TIDY="$tidy" CARPETA="$carpeta" SALIDA="$salida"
set +e
xargs -0 -P"$(nproc)" -n1 bash -c '
  if [ "$(date +%s)" -ge "$HASTA" ]; then echo "$1" >> "$SALIDA/sin-revisar"; exit 0; fi
  log="$SALIDA/$(echo "$1" | tr / _).log"
  if ! "$TIDY" -p "$CARPETA" --quiet "$1" > "$log" 2>&1; then echo "$1" >> "$SALIDA/fallas"; exit 1; fi
  echo "$1" >> "$SALIDA/revisados"
' _ < "$salida/orden"
set -e
revisados=$(wc -l < "$salida/revisados")
sin=$(wc -l < "$salida/sin-revisar")
if [ -s "$salida/fallas" ]; then
  while read -r f; do echo "--- $f"; grep -v "warnings generated\|^Suppressed \|^Use -header-filter" "$salida/$(echo "$f" | tr / _).log"; done < "$salida/fallas"
  echo "clang-tidy: $(wc -l < "$salida/fallas") file(s) with findings; $revisados clean, $sin not reached in ${segundos} s"
  exit 1
fi
echo "clang-tidy: $revisados file(s) clean; $sin not reached in ${segundos} s (the oldest changes)"
