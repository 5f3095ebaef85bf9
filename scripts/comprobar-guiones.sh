#!/usr/bin/env bash
# Checks of the README's two commands (the first argument says which):
#   suite     in one clone, after the run command (scripts/ejecutar.sh) the test command
#             (scripts/probar.sh) finds the same suite as in a fresh clone, and a second run command
#             with nothing changed configures nothing. Only their configure steps run, into temporary
#             folders; the packages are not looked at.
#   paquetes  scripts/instalar-dependencias.sh against stand-ins for dpkg-query, id and apt-get: with
#             everything installed it runs nothing; it installs only what is missing, and only the
#             test packages when asked; without root and sudo it says in one line what to run.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fallas=0
falla() { echo "$1"; fallas=$((fallas + 1)); }

if [ "${1:-}" = paquetes ]; then
  # Only the stand-ins and the tools the script uses are on PATH (no sudo).
  bin="$tmp/bin"
  mkdir -p "$bin"
  for herramienta in awk grep; do ln -s "$(command -v "$herramienta")" "$bin/$herramienta"; done
  cat > "$bin/dpkg-query" <<'EOS'
#!/bin/bash
# Every package named is installed but those in $FALTAN.
for a in "$@"; do
  case "$a" in -*) continue ;; esac
  [[ " $FALTAN " == *" $a "* ]] && continue
  echo "$a installed"
done
EOS
  printf '#!/bin/bash
echo "$UID_DE_PRUEBA"
' > "$bin/id"
  printf '#!/bin/bash
echo "apt-get $*" >> "$LLAMADAS"
' > "$bin/apt-get"
  chmod +x "$bin"/*
  instalar() {  # missing packages, uid, arguments...: status; output in $tmp/salida, calls in $tmp/llamadas
    local faltan="$1" uid="$2"
    shift 2
    rm -f "$tmp/llamadas"
    touch "$tmp/llamadas"
    FALTAN="$faltan" UID_DE_PRUEBA="$uid" LLAMADAS="$tmp/llamadas" PATH="$bin" \
      "$BASH" scripts/instalar-dependencias.sh "$@" > "$tmp/salida" 2>&1
  }
  instalar "" 1000 --pruebas || falla "everything installed: failed"
  [ -s "$tmp/salida" ] && falla "everything installed: said $(cat "$tmp/salida")"
  [ -s "$tmp/llamadas" ] && falla "everything installed: ran $(cat "$tmp/llamadas")"
  instalar "xvfb openbox" 1000 || falla "test packages missing, run command: failed"
  [ -s "$tmp/llamadas" ] && falla "test packages missing, run command: ran $(cat "$tmp/llamadas")"
  instalar "mold" 0 --pruebas || falla "one missing, as root: failed"
  grep -qxF "apt-get install -y -q --no-install-recommends mold" "$tmp/llamadas" ||
    falla "one missing, as root: ran $(cat "$tmp/llamadas")"
  instalar "xvfb" 0 --pruebas || true
  grep -qxF "apt-get install -y -q --no-install-recommends xvfb" "$tmp/llamadas" ||
    falla "a test package missing, test command as root: ran $(cat "$tmp/llamadas")"
  estado=0
  instalar "mold cmake" 1000 || estado=$?
  [ "$estado" = 1 ] || falla "missing, without root and sudo: status $estado"
  [ -s "$tmp/llamadas" ] && falla "missing, without root and sudo: ran $(cat "$tmp/llamadas")"
  [ "$(wc -l < "$tmp/salida")" = 1 ] && grep -q "apt-get install .*cmake mold$" "$tmp/salida" ||
    falla "missing, without root and sudo: said $(cat "$tmp/salida")"
  [ "$fallas" = 0 ]
  exit
fi

export ZUNAR_INSTALAR=0 ZUNAR_SOLO_CONFIGURAR=1
paso() {  # folder, script: its output kept in folder.N.log
  local n=1
  while [ -e "$tmp/$1.$n.log" ]; do n=$((n + 1)); done
  ZUNAR_CARPETA="$tmp/$1" bash "scripts/$2" > "$tmp/$1.$n.log" 2>&1 || { cat "$tmp/$1.$n.log"; echo "$2 failed in $1"; exit 1; }
  echo "$tmp/$1.$n.log"
}
cuenta() { ctest --test-dir "$tmp/$1" -N | sed -n 's/^Total Tests: //p'; }
paso fresca probar.sh > /dev/null
paso usada ejecutar.sh > /dev/null
segunda="$(paso usada ejecutar.sh)"
grep -q "Configuring done" "$segunda" && falla "the second run command configured again"
paso usada probar.sh > /dev/null
tras="$(paso usada ejecutar.sh)"
grep -q "Configuring done" "$tras" && falla "the run command after the test command configured again"

fresca="$(cuenta fresca)" usada="$(cuenta usada)"
echo "suite: ${fresca:-none} tests in a fresh clone, ${usada:-none} after the run command"
[ "${fresca:-0}" -gt 0 ] || falla "no test in a fresh clone"
[ "$fresca" = "$usada" ] || falla "the test command after the run command finds another suite"
[ "$fallas" = 0 ]
