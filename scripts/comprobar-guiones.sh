#!/usr/bin/env bash
# The README's two commands in one clone: after the run command (scripts/ejecutar.sh) the test command
# (scripts/probar.sh) finds the same suite as in a fresh clone, and a second run command with nothing
# changed configures nothing. Only their configure steps run, into temporary folders; the packages
# are not looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export ZUNAR_INSTALAR=0 ZUNAR_SOLO_CONFIGURAR=1
paso() {  # folder, script: its output kept in folder.N.log
  local n=1
  while [ -e "$tmp/$1.$n.log" ]; do n=$((n + 1)); done
  ZUNAR_CARPETA="$tmp/$1" bash "scripts/$2" > "$tmp/$1.$n.log" 2>&1 || { cat "$tmp/$1.$n.log"; echo "$2 failed in $1"; exit 1; }
  echo "$tmp/$1.$n.log"
}
cuenta() { ctest --test-dir "$tmp/$1" -N | sed -n 's/^Total Tests: //p'; }
fallas=0
falla() { echo "$1"; fallas=$((fallas + 1)); }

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
