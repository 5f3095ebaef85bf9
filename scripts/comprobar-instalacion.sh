#!/usr/bin/env bash
# Installs a build into a temporary prefix (cmake --install) and checks that the installed programs
# find what they read at run time: fails naming each file missing, when the installed Zunar, asked
# for German, still draws its settings in Spanish (its catalogues not found), when a desktop entry
# does not pass desktop-file-validate, and when a window of either program, on a private X server,
# carries no application icon (_NET_WM_ICON).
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
esperados+=(share/applications/zunar.desktop share/applications/zunar-widgets.desktop)
esperados+=(share/icons/hicolor/scalable/apps/zunar.svg)
for lado in 16 22 24 32 48 64 128 256; do esperados+=("share/icons/hicolor/${lado}x${lado}/apps/zunar.png"); done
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
# The desktop entries: valid, naming the installed programs and the installed icon.
if command -v desktop-file-validate >/dev/null; then
  for entrada in zunar zunar-widgets; do
    archivo="$prefijo/share/applications/$entrada.desktop"
    [[ -f "$archivo" ]] || continue
    if ! desktop-file-validate "$archivo"; then
      echo "no pasa desktop-file-validate: $entrada.desktop"
      faltas=$((faltas + 1))
    fi
    programa="$(sed -n 's/^TryExec=//p' "$archivo")"
    if [[ ! -x "$programa" || "$(sed -n 's/^Icon=//p' "$archivo")" != zunar ]]; then
      echo "$entrada.desktop no nombra el programa o el icono instalados"
      faltas=$((faltas + 1))
    fi
  done
else
  echo "falta desktop-file-validate (paquete desktop-file-utils)"
  faltas=$((faltas + 1))
fi

# Each installed program's windows carry the application's icon.
icono_en_x() {
  local nombre="$1" casa="$prueba/casa-x-$1" pantalla x pid ventanas ventana con=0
  shift
  mkdir -p "$casa"
  for pantalla in $(seq 120 199); do [[ -e "/tmp/.X11-unix/X$pantalla" ]] || break; done
  Xvfb ":$pantalla" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  x=$!
  for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$pantalla" ]] && break; sleep 0.1; done
  DISPLAY=":$pantalla" HOME="$casa" XDG_CONFIG_HOME="$casa/.config" XDG_DATA_HOME="$casa/.local/share" \
    XDG_RUNTIME_DIR="$casa" XDG_STATE_HOME="$casa/.local/state" ZUNAR_AUDIO=simulado \
    "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 150); do
    ventanas="$(DISPLAY=":$pantalla" xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)"
    for ventana in $ventanas; do
      if DISPLAY=":$pantalla" xprop -id "$ventana" -len 16 _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON(CARDINAL)'; then
        con=1
      fi
    done
    [[ $con -eq 1 ]] && break
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill "$x" 2>/dev/null || true
  wait "$x" 2>/dev/null || true
  if [[ $con -ne 1 ]]; then
    echo "sin icono de la aplicación en las ventanas de $nombre"
    faltas=$((faltas + 1))
  fi
}
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
  [[ -x "$prefijo/bin/Zunar" ]] && icono_en_x Zunar "$prefijo/bin/Zunar" --ventana
  [[ -x "$prefijo/bin/ZunarWidgets" ]] && icono_en_x ZunarWidgets "$prefijo/bin/ZunarWidgets"
fi

echo "$faltas faltas"
[[ $faltas -eq 0 ]]
