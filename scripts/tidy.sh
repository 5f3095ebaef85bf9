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

# Without the precompiled headers (GCC's or clang's) each unit is checked from its own includes alone, which
# also shows a unit that leans on the precompiled ones. A batch of files (cmake/Zunar.cmake)
# is checked file by file, each with the batch's flags.
python3 - "$carpeta/compile_commands.json" "$salida/compile_commands.json" <<'PY'
import json, os, re, sys
unidades = []
for u in json.load(open(sys.argv[1])):
    u["command"] = re.sub(r" -Winvalid-pch| -include \S*cmake_pch\.hxx| -Wno-subobject-linkage"
                          r"| -Xclang -fno-pch-timestamp| -Xclang -include(-pch)? -Xclang \S*cmake_pch\.hxx(\.pch)?",
                          "", u["command"])
    lote = os.path.join(u["directory"], u["file"])
    if "/lotes/" not in lote:
        unidades.append(u)
        continue
    raiz = os.getcwd()
    for relativa in re.findall(r'^#include "(.+)"$', open(lote).read(), re.M):
        fuente = os.path.join(raiz, relativa)
        unidades.append(dict(u, file=fuente, command=u["command"].replace(u["file"], fuente)))
json.dump(unidades, open(sys.argv[2], "w"))
PY
# The files each unit was compiled from, as the build's dependency log lists them (a file of a batch
# gets the whole batch's), one list per unit in $salida/dependencias: the cache's key is made from
# them, which costs far less than preprocessing each unit again.
mkdir -p "$salida/dependencias"
ninja -C "$carpeta" -t deps 2>/dev/null > "$salida/deps.txt" || true
python3 - "$salida/compile_commands.json" "$salida/deps.txt" "$salida/dependencias" "$(cd "$carpeta" && pwd)" <<'PY'
import json, os, shlex, sys
comandos, deps, destino, carpeta = sys.argv[1:5]
porObjeto, objeto = {}, None
for linea in open(deps):
    if linea.startswith("    "):
        if objeto: porObjeto[objeto].append(os.path.normpath(os.path.join(carpeta, linea.strip())))
    elif "(VALID)" in linea:
        objeto = linea.split(": #deps")[0]
        porObjeto[objeto] = []
    else:
        objeto = None
for u in json.load(open(comandos)):
    args = shlex.split(u["command"])
    if "-o" not in args: continue
    o = os.path.relpath(os.path.normpath(os.path.join(u["directory"], args[args.index("-o") + 1])), carpeta)
    if porObjeto.get(o):
        fuente = os.path.normpath(os.path.join(u["directory"], u["file"]))
        open(os.path.join(destino, fuente.replace("/", "_")), "w").write("\n".join([fuente] + porObjeto[o]))
PY

# Every unit of the compilation database in our folders, then the same list ordered by the last
# commit that touched each (newest first); units git has not seen go first.
mapfile -t unidades < <(python3 -c '
import json, os, sys
raiz = os.getcwd()
for e in json.load(open(sys.argv[1])):
    f = os.path.relpath(os.path.join(e["directory"], e["file"]), raiz)
    if f.split("/")[0] in ("src", "tests", "bench"): print(f)
' "$salida/compile_commands.json" | sort -u)
mapfile -t recientes < <(git log --format= --name-only 2>/dev/null | awk 'NF && !visto[$0]++')
python3 - "$salida/orden" "${#unidades[@]}" "${unidades[@]}" "${recientes[@]}" <<'PY'
import sys
destino, n = sys.argv[1], int(sys.argv[2])
unidades, recientes = sys.argv[3:3 + n], sys.argv[3 + n:]
rango = {f: i for i, f in enumerate(recientes)}
orden = sorted(unidades, key=lambda f: rango.get(f, -1))
open(destino, "w").write("".join(f + "\0" for f in orden))
PY



# A unit found clean before, with the same files (the unit and all it included, comments kept, by
# content), flags, checks and clang-tidy, is clean again: its key is kept in ZUNAR_CACHE_DE_TIDY (default
# ~/.cache/zunar-tidy; empty: no cache) and it is not checked a second time. A clone in another
# folder shares the keys: the clone's own path is left out of them.
cache="${ZUNAR_CACHE_DE_TIDY-${XDG_CACHE_HOME:-$HOME/.cache}/zunar-tidy}"
if [ -n "$cache" ]; then
  mkdir -p "$cache"
  find "$cache" -type f -mtime +30 -delete
fi
cat > "$salida/revisar.py" <<'PY'
import hashlib, json, os, shlex, subprocess, sys
unidad, e = sys.argv[1], os.environ
raiz, salida = os.getcwd(), e["SALIDA"]
def anotar(lista): open(os.path.join(salida, lista), "a").write(unidad + "\n")

def clave():
    ruta = os.path.join(raiz, unidad)
    orden = next(u for u in json.load(open(os.path.join(e["CARPETA"], "compile_commands.json")))
                 if os.path.normpath(os.path.join(u["directory"], u["file"])) == ruta)
    args, sin = shlex.split(orden["command"]), {"-o", "-MT", "-MF", "-c", "-MD", orden["file"]}
    if os.path.basename(args[0]) == "ccache": args = args[1:]
    banderas, i = [], 1
    while i < len(args):
        if args[i] in ("-o", "-MT", "-MF"): i += 2; continue
        if args[i] not in sin: banderas.append(args[i])
        i += 1
    h = hashlib.sha256(e["HUELLA"].encode())
    h.update(" ".join(banderas).replace(raiz, "").encode())
    # The unit's own name: the files of a batch share its flags and its list of files.
    h.update(b"\0" + unidad.encode())
    # The unit and every file it included, by name and content, as the build compiled them.
    lista = os.path.join(salida, "dependencias", ruta.replace("/", "_"))
    if os.path.exists(lista):
        for archivo in sorted(set(open(lista).read().split("\n"))):
            try: contenido = open(archivo, "rb").read()
            except OSError: return None
            h.update(b"\0" + archivo.replace(raiz, "").encode() + b"\0" + contenido.replace(raiz.encode(), b""))
        return h.hexdigest()
    # Not in the build's log (not built yet): the preprocessed text instead.
    if not e["CLANG"]: return None
    r = subprocess.run([e["CLANG"], "-E", "-C", *banderas, orden["file"]], cwd=orden["directory"], capture_output=True)
    if r.returncode != 0: return None
    h.update(r.stdout.replace(raiz.encode(), b""))
    return h.hexdigest()

llave = clave() if e["CACHE"] else None
if llave and os.path.exists(os.path.join(e["CACHE"], llave)):
    os.utime(os.path.join(e["CACHE"], llave))
    anotar("revisados"); anotar("de-la-cache"); sys.exit(0)
with open(os.path.join(salida, unidad.replace("/", "_") + ".log"), "w") as log:
    if subprocess.run([e["TIDY"], "-p", e["CARPETA"], "--quiet", unidad], stdout=log, stderr=log).returncode != 0:
        anotar("fallas"); sys.exit(1)
if llave: open(os.path.join(e["CACHE"], llave), "w").close()
anotar("revisados")
PY
# The key holds clang-tidy's version and every .clang-tidy file.
huella="$("$tidy" --version; find . -name .clang-tidy -not -path './build*' | sort | xargs cat)"
clang="$(command -v "clang++-${tidy##*-}" || command -v clang++ || true)"

touch "$salida/revisados" "$salida/sin-revisar" "$salida/fallas" "$salida/de-la-cache"
export HASTA=$(( $(date +%s) + segundos )) TIDY="$tidy" CARPETA="$salida" SALIDA="$salida" CACHE="$cache" \
  CLANG="$clang" HUELLA="$huella"
set +e
xargs -0 -P"$(nproc)" -n1 bash -c '
  if [ "$(date +%s)" -ge "$HASTA" ]; then echo "$1" >> "$SALIDA/sin-revisar"; exit 0; fi
  exec python3 "$SALIDA/revisar.py" "$1"
' _ < "$salida/orden"
set -e
revisados=$(wc -l < "$salida/revisados")
sin=$(wc -l < "$salida/sin-revisar")
guardados=$(wc -l < "$salida/de-la-cache")
if [ -s "$salida/fallas" ]; then
  while read -r f; do echo "--- $f"; grep -v "warnings generated\|^Suppressed \|^Use -header-filter" "$salida/$(echo "$f" | tr / _).log"; done < "$salida/fallas"
  echo "clang-tidy: $(wc -l < "$salida/fallas") file(s) with findings; $revisados clean ($guardados as in an earlier run), $sin not reached in ${segundos} s"
  exit 1
fi
echo "clang-tidy: $revisados file(s) clean ($guardados as in an earlier run); $sin not reached in ${segundos} s (the oldest changes)"
