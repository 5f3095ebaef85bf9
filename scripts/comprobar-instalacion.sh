#!/usr/bin/env bash
# Installs a build into a temporary prefix (cmake --install) and checks that the installed programs
# find what they read at run time: fails naming each file missing, and when the installed Zunar,
# asked for German, still draws its settings in Spanish (its catalogues not found).
#   comprobar-instalacion.sh BUILD
set -euo pipefail
arbol="$(realpath "$1")"
prueba="$(mktemp -d)"
trap 'rm -rf "$prueba"' EXIT
prefijo="$prueba/usr"
cmake --install "$arbol" --prefix "$prefijo" >/dev/null

faltas=0
esperados=(bin/Zunar bin/ZunarWidgets)
for idioma in en pt_BR de ja ko; do esperados+=("share/zunar/traducciones/zunar_$idioma.qm"); done
for peso in 400 500 600 700; do
  esperados+=("share/zunar/fuentes/archivo-latin-$peso-normal.woff" "share/zunar/fuentes/geist-mono-latin-$peso-normal.woff")
done
for f in "${esperados[@]}"; do
  if [[ ! -f "$prefijo/$f" ]]; then
    echo "no instalado: $f"
    faltas=$((faltas + 1))
  fi
done

# The installed program's portraits in each language, each on a home of its own.
retratar() {
  local idioma="$1" casa="$prueba/casa-$1"
  mkdir -p "$casa"
  HOME="$casa" XDG_CONFIG_HOME="$casa/.config" XDG_DATA_HOME="$casa/.local/share" XDG_RUNTIME_DIR="$casa" \
    ZUNAR_AUDIO=simulado QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL= LANGUAGE="$idioma" \
    "$prefijo/bin/Zunar" --retratos "$prueba/retratos-$idioma" >/dev/null 2>&1 || true
}
if [[ -x "$prefijo/bin/Zunar" ]]; then
  for idioma in es de; do retratar "$idioma" & done
  wait
  for idioma in es de; do
    if [[ ! -f "$prueba/retratos-$idioma/A1-ajustes-general.png" ]]; then
      echo "sin retrato: $idioma"
      faltas=$((faltas + 1))
    fi
  done
  if cmp -s "$prueba/retratos-es/A1-ajustes-general.png" "$prueba/retratos-de/A1-ajustes-general.png"; then
    echo "en español con LANGUAGE=de: el programa instalado no halla sus traducciones"
    faltas=$((faltas + 1))
  fi
fi
echo "$faltas faltas"
[[ $faltas -eq 0 ]]
