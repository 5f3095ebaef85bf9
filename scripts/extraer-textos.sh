#!/usr/bin/env bash
# Brings the translation sources up to the texts of the sources: new texts come in unfinished,
# texts no longer used go. Default: src/ and recursos/traducciones/zunar_*.ts; or a sources folder
# and the .ts files to update. The program looks a text up by its Spanish source whatever its
# context, so the helpers that wrap tr() (traducir) are read as tr() here. The Spanish file
# (zunar_es.ts) holds the plural texts only ("%n"): their Spanish forms for each count.
set -euo pipefail
cd "$(dirname "$0")/.."
fuentes="${1:-src}"
shift || true
archivos=("$@")
if [ ${#archivos[@]} -eq 0 ]; then
  for idioma in es en pt_BR de ja ko; do archivos+=("recursos/traducciones/zunar_${idioma}.ts"); done
fi
lupdate=$(command -v lupdate || true)
[ -n "$lupdate" ] || lupdate=/usr/lib/qt6/bin/lupdate
espanol=()
otros=()
for a in "${archivos[@]}"; do
  case "$(basename "$a")" in *_es.ts) espanol+=("$a") ;; *) otros+=("$a") ;; esac
done
extraer() {
  "$lupdate" -silent -I "$fuentes" -tr-function-alias tr+=traducir,tr+=traducirEnPresets,tr+=traducirEnReglas \
    -locations none -no-obsolete -source-language es "$fuentes" "$@" 2>&1 |
    grep -v "lacks Q_OBJECT macro\|Ignoring definition of undeclared\|Qualifying with unknown" || true
}
[ ${#otros[@]} -eq 0 ] || extraer -ts "${otros[@]}"
[ ${#espanol[@]} -eq 0 ] || extraer -pluralonly -target-language es -ts "${espanol[@]}"
