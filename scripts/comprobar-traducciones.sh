#!/usr/bin/env bash
# Fails naming each text of the sources that a translation source lacks or leaves unfinished:
#   comprobar-traducciones.sh [SOURCES TRANSLATIONS]   (default: src recursos/traducciones)
# The .ts files are brought up to the sources in a copy (scripts/extraer-textos.sh), so a text
# added to the code and not translated counts as well as an entry marked unfinished.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
fuentes="$(realpath "${1:-$raiz/src}")"
carpeta="$(realpath "${2:-$raiz/recursos/traducciones}")"
copia="$(mktemp -d)"
trap 'rm -rf "$copia"' EXIT
cp "$carpeta"/*.ts "$copia"/
bash "$raiz/scripts/extraer-textos.sh" "$fuentes" "$copia"/*.ts
python3 - "$copia"/*.ts <<'PY'
import os
import sys
import xml.etree.ElementTree as ET

faltas = 0
for ruta in sorted(sys.argv[1:]):
    for mensaje in ET.parse(ruta).getroot().iter("message"):
        traduccion = mensaje.find("translation")
        # A plural text has one form per count class of the language, each needed.
        formas = [f.text for f in traduccion.iter("numerusform")] if mensaje.get("numerus") == "yes" else [traduccion.text]
        if traduccion.get("type") == "unfinished" or not all((f or "").strip() for f in formas):
            print(f"{os.path.basename(ruta)}: sin traducir: {mensaje.find('source').text!r}")
            faltas += 1
print(f"{faltas} faltas")
sys.exit(1 if faltas else 0)
PY
