#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/instalar-dependencias.sh
bash scripts/compilar.sh build
bash scripts/correr-pruebas.sh build 300
